/*
 * Settles the consent step through button operations and leaves for the title screen. Selectbutton
 * sorts the picked country: outside the list it saves and leaves, on the list it opens the dialog,
 * answered by YesButton or NoButton. YesButton relies on Selectbutton having run first, because it
 * sets only the non-personal flag itself before saving.
 */
#include "game/consent/gdpr_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "game/screens/fade_manager.h"
#include "game/screens/links.h"
#include "game/screens/screens.h"
#include "game/state/flag_store.h"
#include "game/state/flags.h"
#include "game/state/gd_manager.h"

namespace game {

void gdprSystem::Selectbutton() {
    const std::string& picked = KUNI->text();
    // The whole string must match: " Italy" with its leading space is found, "Italy" without it is
    // not and would skip the dialog.
    const bool asked = std::find(kConsentCountries.begin(), kConsentCountries.end(), picked) != kConsentCountries.end();
    if (asked) {
        setConsent(world(), Consent::StepDone, true);  // in memory only, until the player answers
        GDAD->setActive(true);
        return;
    }
    TANK->setActive(true);
    setConsent(world(), Consent::StepDone, true);
    // Comes after the flag is set and before the fade begins, so what is stored includes the
    // finished step.
    Save();
    FadeManager::Instance(world()).LoadLevel(Screen::Title, kLeaveFadeSeconds);
}

void gdprSystem::YesButton() {
    setConsent(world(), Consent::NonPersonal, true);
    TANK->setActive(true);
    Save();
    FadeManager::Instance(world()).LoadLevel(Screen::Title, kLeaveFadeSeconds);
}

// Declining changes no flag and saves nothing; the consent dialog is not hidden, so once AppNo
// closes the question it can still be answered.
void gdprSystem::NoButton() { APPEND->setActive(true); }
void gdprSystem::PrivacyPolicyPUSH() { openPrivacyPolicy(*this); }
void gdprSystem::AppYes() { platform().application().quit(); }
void gdprSystem::AppNo() { APPEND->setActive(false); }
void gdprSystem::Save() { saveConsent(world()); }

void gdprSystem::registerType(eng::Registry& r) {
    r.add<gdprSystem>("gdprSystem")
        .field("KUNI", &gdprSystem::KUNI, eng::Required, "the picker's caption Text, read for the picked country's name")
        .field("TANK", &gdprSystem::TANK, eng::Required, "shown as the screen is left")
        .field("APPEND", &gdprSystem::APPEND, eng::Required, "the quit confirmation, shown when consent is declined")
        .field("GDAD", &gdprSystem::GDAD, eng::Required, "the consent dialog, shown for a country of the consent list")
        .op("Selectbutton", &gdprSystem::Selectbutton)
        .op("YesButton", &gdprSystem::YesButton)
        .op("NoButton", &gdprSystem::NoButton)
        .op("PrivacyPolicyPUSH", &gdprSystem::PrivacyPolicyPUSH)
        .op("AppYes", &gdprSystem::AppYes)
        .op("AppNo", &gdprSystem::AppNo)
        .op("Save", &gdprSystem::Save);
}

}  // namespace game
