#pragma once
// The consent screen's country picker: fills the dropdown with every country (its name and flag)
// when the screen starts, and shows the picked country's flag and "name, code" beside it. The
// dropdown's caption is what the consent check reads.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {
class Registry;
}

namespace game {

class Example : public eng::Component {
public:
    eng::Ref<eng::Image> Flag;
    eng::Ref<eng::Text> CountryName;
    eng::Ref<eng::Dropdown> CountryList;

    void start() override;
    void OnCountriesListChange(int flagIndex);

    static void registerType(eng::Registry& r);
};

}  // namespace game
