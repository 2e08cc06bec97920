#pragma once
// A sound source on an object: one clip, a volume, looping or not. `playOneShot` plays a clip over
// whatever the source is already playing; `play`/`stop` start and stop the source's own clip.
// The source stops when its object goes. Buttons may call "AudioSource.Play", ".Stop" and
// ".PlayOneShot" (the source's own clip, over whatever it plays).

#include <string>

#include "engine/core/component.h"

namespace eng {

class Registry;

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void playOneShot(const std::string& clipFile);

    void awake() override;
    void onDestroy() override;
    void assets(AssetList& out) const override;

    static void registerType(Registry& r);

private:
    int source();
    int source_ = -1;
    float volume_ = 1;
    bool playing_ = false;
};

}  // namespace eng
