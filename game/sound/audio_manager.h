#pragma once
// Every sound effect is played by number through the one AudioManager of the run. The numbers and
// the events that play them are listed in sound_numbers.md beside this file; the clip table, set in
// the scene, gives the sound behind each number.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/state/singleton_behaviour.h"

namespace eng {
class Registry;
}

namespace game {

class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    static constexpr const char* kTypeName = "AudioManager";

    eng::Ref<eng::AudioSource> Source_SE;
    std::vector<std::string> clip;
    bool se = true;

    // Plays clip[number] once over whatever sounds. Nothing while `se` is false; a number outside
    // the table writes one error line and plays nothing.
    void PlaySE(int number);

    void awake() override;
    void assets(eng::AssetList& out) const override;  // every clip of the table

    static void registerType(eng::Registry& r);
};

// Shorthand for game code: play effect `number` through the one AudioManager.
void playSE(eng::World& world, int number);

}  // namespace game
