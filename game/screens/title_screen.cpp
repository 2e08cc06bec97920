/*
 * Runs the title and the opening, which both check the network on every frame. Each way into the
 * game asks the FadeManager for the game screen, then removes the tapped component. The ways
 * differ in what they do to the progress flags: clear them, read them from the store or leave them
 * alone. The flags sit in the FlagManager, which is kept across screen loads, so the game screen
 * finds them as they were left here.
 */
#include "game/screens/title_screen.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/screens/fade_manager.h"
#include "game/screens/links.h"
#include "game/screens/network_check.h"
#include "game/screens/screens.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"
#include "game/state/flag_manager.h"
#include "game/state/flag_store.h"

namespace game {

void MovesTitle::start() { NetworkWindow->setActive(false); }
void MovesTitle::update() { checkNetwork(*this, *NetworkWindow); }

// The flags are settled within the tap; the game screen loads only when the fade-out has run.
void MovesTitle::NewScene() {
    FadeManager::Instance(world()).LoadLevel(Screen::Game, Screen::NewGameFade);
    // Clears the flags in memory only; the stored save stays until the next save replaces it.
    FlagManager::Instance(world()).ResetFlags();
    playSE(world(), Sound::GameStarted);
    world().destroy(*this);
}

// Touches no flag and plays no sound, and its fade takes 1.5 seconds where the other two ways take
// 2.
void MovesTitle::StartScene() {
    FadeManager::Instance(world()).LoadLevel(Screen::Game, Screen::StartFade);
    world().destroy(*this);
}

void MovesTitle::LoadScene() {
    FadeManager::Instance(world()).LoadLevel(Screen::Game, Screen::NewGameFade);
    FlagManager::Instance(world()).ResetFlags();
    playSE(world(), Sound::GameStarted);
    // Writes all 256 flags from the store. A flag the store lacks reads as false, so with nothing
    // saved this begins like a new game.
    Load();
    world().destroy(*this);
}

void MovesTitle::Load() { loadProgress(world()); }
void MovesTitle::PrivacyPolicyPUSH() { openPrivacyPolicy(*this); }

void MovesTitle::registerType(eng::Registry& r) {
    r.add<MovesTitle>("MovesTitle")
        .field("NetworkWindow", &MovesTitle::NetworkWindow, eng::Required, "the no-network notice")
        .op("NewScene", &MovesTitle::NewScene)
        .op("StartScene", &MovesTitle::StartScene)
        .op("LoadScene", &MovesTitle::LoadScene)
        .op("PrivacyPolicyPUSH", &MovesTitle::PrivacyPolicyPUSH);
}

void MoveOpening::start() { NetworkWindow->setActive(false); }
void MoveOpening::update() { checkNetwork(*this, *NetworkWindow); }

void MoveOpening::StartScene() {
    FadeManager::Instance(world()).LoadLevel(Screen::Game, Screen::StartFade);
    world().destroy(*this);
}

void MoveOpening::registerType(eng::Registry& r) {
    r.add<MoveOpening>("MoveOpening")
        .field("NetworkWindow", &MoveOpening::NetworkWindow, eng::Required, "the no-network notice")
        .op("StartScene", &MoveOpening::StartScene);
}

}  // namespace game
