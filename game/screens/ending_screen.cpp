/*
 * Runs the ending screen: the cover goes after a delay, the network is checked every frame, and
 * OnTitle leads back to the title. Separately, EndSystem settles once, at its start, whether the
 * music sounds.
 */
#include "game/screens/ending_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/ads/banner_slots.h"
#include "game/screens/fade_manager.h"
#include "game/screens/links.h"
#include "game/screens/network_check.h"
#include "game/screens/screens.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {

void MoveEnd::start() { world().destroy(*Cover1, kCoverSeconds); }
void MoveEnd::update() { checkNetwork(*this, *NetworkWindow); }

void MoveEnd::OnTitle() {
    // The banners go at the tap, before the fade begins, not when the title loads halfway through
    // it.
    hideTopBanner();
    hideBottomBanner();
    FadeManager::Instance(world()).LoadLevel(Screen::Title, Screen::BackToTitleFade);
}

void MoveEnd::registerType(eng::Registry& r) {
    auto type = r.add<MoveEnd>("MoveEnd");
    type.field("Cover1", &MoveEnd::Cover1, eng::Required, "the cover over the ending, taken away after six seconds")
        .field("NetworkWindow", &MoveEnd::NetworkWindow, eng::Required, "the no-network notice")
        .op("OnTitle", &MoveEnd::OnTitle);
    registerLinks(type, {{"OnFollow", Link::Twitter}, {"OnReview", Link::StoreReview}, {"AppGame", Link::StoreDeveloperId}});
}

// The ending music is the sound source on EndSystem's own object.
void EndSystem::start() {
    eng::AudioSource* music = object().get<eng::AudioSource>();
    // Music is required even when it is silenced: the check comes before the flag is read, so a
    // scene without a source fails either way.
    if (!music) throw eng::Error("no AudioSource on '" + object().name() + "' for the ending music");
    if (flag(world(), Flag::MusicSilenced)) music->stop();
    else music->play();
}

void EndSystem::registerType(eng::Registry& r) { r.add<EndSystem>("EndSystem"); }

}  // namespace game
