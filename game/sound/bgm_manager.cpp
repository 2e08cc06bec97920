/*
 * Starts or silences the screen's music and lets the player set its volume. The AudioSource holds
 * the volume in force: the slider is filled from it at start, and later moves of the slider are
 * written back to it. The window's buttons only click and slide it in or out over one second.
 */
#include "game/sound/bgm_manager.h"

#include "engine/core/registry.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {

// The slider takes the source's volume first, so the window opens showing the true level.
// Flag::MusicSilenced is read only here; setting it later does not stop music already playing.
void BgmManager::start() {
    slider3->setValue(Source_BGM->volume());
    BgmManager& music = Instance(world());
    if (flag(world(), Flag::MusicSilenced)) music.BgmStop();
    else music.BgmPlay();
}

void BgmManager::BgmPlay() { Source_BGM->play(); }
void BgmManager::BgmStop() { Source_BGM->stop(); }
// Leaves slider3 where it is, unlike click_slider, which takes the volume from it.
void BgmManager::SetVolume(float vol) { Source_BGM->setVolume(vol); }
void BgmManager::click_slider() { Source_BGM->setVolume(slider3->value()); }

void BgmManager::OpenBgmWindow() {
    playSE(world(), Sound::Click);
    world().slideX(*BgmWindow, kWindowOpenX, kWindowSlideSeconds);
}

void BgmManager::CloseBgmWindow() {
    playSE(world(), Sound::Click);
    world().slideX(*BgmWindow, kWindowClosedX, kWindowSlideSeconds);
}

void BgmManager::registerType(eng::Registry& r) {
    r.add<BgmManager>(kTypeName)
        .field("BgmWindow", &BgmManager::BgmWindow, "the music volume window, slid in to x = 0 and out to x = -4500")
        .field("Source_BGM", &BgmManager::Source_BGM, "the AudioSource that plays the screen's music")
        .field("slider3", &BgmManager::slider3, "the window's Slider, which sets the music volume (0-1)")
        .op("BgmPlay", &BgmManager::BgmPlay)
        .op("BgmStop", &BgmManager::BgmStop)
        .opWithValue("SetVolume", &BgmManager::SetVolume)
        .op("click_slider", &BgmManager::click_slider)
        .op("OpenBgmWindow", &BgmManager::OpenBgmWindow)
        .op("CloseBgmWindow", &BgmManager::CloseBgmWindow);
}

}  // namespace game
