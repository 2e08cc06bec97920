#pragma once
// The consent screen's decision. Select reads the picked country's name from the picker's caption
// (KUNI): a country of the consent list opens the consent dialog (GDAD), any other finishes the
// step at once. Agreeing stores both consent flags, ads are then asked for as non-personalised;
// declining asks whether to quit (APPEND). Both flags are always stored together, and only when the
// step is done: a player who quits from the dialog meets this screen again at the next launch.

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

// The countries whose players are asked for consent, by their names in the picker (one leading
// space, compared exactly). Czechia, in the European Union, is asked like its neighbours.
inline constexpr std::array<std::string_view, 32> kConsentCountries = {
    " Iceland",  " Ireland",  " United Kingdom of Great Britain", " Italy",   " Estonia",  " Austria",       " Netherlands",
    " Cyprus",   " Greece",   " Croatia",  " Sweden",  " Spain",   " Slovakia", " Slovenia",      " Dominican Republic",
    " Denmark",  " Germany",  " Norway",   " Hungary", " Finland", " France",   " Bulgaria",      " Belgium",
    " Poland",   " Portugal", " Malta",    " Latvia",  " Lithuania", " Liechtenstein", " Romania", " Luxembourg",
    " Czech Republic",
};

class gdprSystem : public eng::Component {
public:
    static constexpr float kLeaveFadeSeconds = 3;

    eng::Ref<eng::Text> KUNI;      // the picker's caption: the picked country's name
    eng::Ref<eng::Object> TANK;    // shown as the screen is left
    eng::Ref<eng::Object> APPEND;  // the quit confirmation
    eng::Ref<eng::Object> GDAD;    // the consent dialog

    void Selectbutton();
    void YesButton();
    void NoButton();
    void PrivacyPolicyPUSH();
    void AppYes();
    void AppNo();
    void Save();

    static void registerType(eng::Registry& r);
};

}  // namespace game
