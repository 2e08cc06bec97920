/*
 * Fills a dropdown from the platform's country table and mirrors the chosen row in a flag image
 * and a text. Options are pushed in table order, so the index the dropdown reports is also the row
 * in the table.
 */
#include "game/consent/country_picker.h"

#include <vector>

#include "engine/core/error.h"
#include "engine/core/registry.h"
#include "engine/platform/countries.h"
#include "engine/platform/platform.h"

namespace game {

void Example::start() {
    const eng::Countries& countries = platform().countryTable();
    // Row 0 is shown at the end of start, so an empty table is refused here, before anything
    // indexes it.
    if (countries.size() == 0) throw eng::Error("the country table is empty: there is nothing to pick");
    CountryList->setOptions({});
    CountryList->setListener([this](int index) { OnCountriesListChange(index); });
    std::vector<eng::Dropdown::Option> options;
    options.reserve(static_cast<size_t>(countries.size()));
    for (int i = 0; i < countries.size(); ++i) options.push_back({countries.at(i).name, countries.flagPicture(i)});
    CountryList->setOptions(std::move(options));
    // Shows row 0 by the same path as a pick, so flag and text are filled before the player
    // touches the list.
    OnCountriesListChange(0);
}

void Example::OnCountriesListChange(int flagIndex) {
    const eng::Countries& countries = platform().countryTable();
    Flag->setPicture(countries.flagPicture(flagIndex));
    CountryName->setText(countries.at(flagIndex).name + ", " + countries.at(flagIndex).code);
}

void Example::registerType(eng::Registry& r) {
    r.add<Example>("Example")
        .field("Flag", &Example::Flag, eng::Required, "the Image that shows the picked country's flag")
        .field("CountryName", &Example::CountryName, eng::Required, "the Text that shows \"name, code\" of the picked country")
        .field("CountryList", &Example::CountryList, eng::Required, "the Dropdown filled with every country");
}

}  // namespace game
