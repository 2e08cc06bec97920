/*
 * Loads the consent flags, waits, then picks the next screen from them.
 */
#include "game/screens/boot_screen.h"

#include "engine/core/registry.h"
#include "game/screens/fade_manager.h"
#include "game/screens/screens.h"
#include "game/state/flag_store.h"
#include "game/state/flags.h"
#include "game/state/gd_manager.h"

namespace game {

void splashMove::start() {
    // Loaded before the wait, so the flags are in place when Go1 tests StepDone.
    loadConsent(world());
    invoke("Go1", kWaitSeconds);
}

void splashMove::Go1() {
    const char* next = consent(world(), Consent::StepDone) ? Screen::Title : Screen::Consent;
    FadeManager::Instance(world()).LoadLevel(next, Screen::BootFade);
}

void splashMove::registerType(eng::Registry& r) { r.add<splashMove>("splashMove").op("Go1", &splashMove::Go1); }

}  // namespace game
