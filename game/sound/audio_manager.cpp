/*
 * Plays effects by number and keeps one manager alive across screens. Game code calls playSE,
 * which finds that manager; PlaySE then checks the mute switch and the table's range before it
 * sounds the clip and reports it.
 */
#include "game/sound/audio_manager.h"

#include "engine/core/asset_list.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace game {

void AudioManager::PlaySE(int number) {
    if (!se) return;
    if (number < 0 || number >= static_cast<int>(clip.size())) {
        // The size is cast to int before 1 is taken off, so an empty table reports "0 ... -1" and
        // not a huge unsigned number.
        log().error("AudioManager: sound " + std::to_string(number) + " is not in the clip table (0 ... " +
                    std::to_string(static_cast<int>(clip.size()) - 1) + ")");
        return;
    }
    Source_SE->playOneShot(clip[static_cast<size_t>(number)]);
    // Sent only for an effect that got as far as the source, with the number as text, such as "8"
    // for Click; a muted or unknown one sends nothing.
    world().emit("sound", std::to_string(number));
}

void AudioManager::assets(eng::AssetList& out) const {
    for (const std::string& c : clip) out.sound(c);
}

void AudioManager::awake() {
    // A later screen's copy removes only itself; the object it sits on stays.
    if (isTheInstance()) world().keepAcrossLoads(object());
    else world().destroy(*this);
}

void AudioManager::registerType(eng::Registry& r) {
    r.add<AudioManager>(kTypeName)
        .field("Source_SE", &AudioManager::Source_SE, "the AudioSource the effects play through")
        .field("clip", &AudioManager::clip, "effect n's sound file under content/ at index n (game/sound/sound_numbers.md)")
        .field("se", &AudioManager::se, "false: no effect plays");
}

void playSE(eng::World& world, int number) { AudioManager::Instance(world).PlaySE(number); }

}  // namespace game
