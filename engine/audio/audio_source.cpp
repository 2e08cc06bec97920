/*
 * Plays an object's sound clip through the platform's audio output, on a source id that is
 * requested at the first play and held until the component is destroyed. Volume is kept here as
 * well as in the output, so a level set before that first play is still passed along with it.
 * Starting or stopping a looping clip also emits a "music" event on the world.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_out.h"
#include "engine/core/asset_list.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace eng {

// A negative source_ means no id is held yet.
int AudioSource::source() {
    if (source_ < 0) source_ = platform().audioOut().createSource();
    return source_;
}

// Out-of-range levels are clamped, so 1.5 becomes 1; without a source the level just waits in
// volume_.
void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (source_ >= 0) platform().audioOut().setVolume(source_, volume_);
}

void AudioSource::play() {
    platform().audioOut().start(source(), clip, volume_, loop);
    playing_ = true;
    if (loop) world().emit("music", "start " + object().name());
}

void AudioSource::stop() {
    const bool wasLooping = playing_ && loop;
    // Tests source_ directly, because calling source() would create one merely to stop it.
    if (source_ >= 0) platform().audioOut().stop(source_);
    playing_ = false;
    if (wasLooping || loop) world().emit("music", "stop " + object().name());
}

void AudioSource::assets(AssetList& out) const { out.sound(clip); }

void AudioSource::playOneShot(const std::string& clipFile) { platform().audioOut().playOnce(source(), clipFile, volume_); }

void AudioSource::awake() {
    if (playOnAwake) play();
}

// The output is checked for null first, and resetting source_ to -1 prevents a second release of
// the id.
void AudioSource::onDestroy() {
    if (source_ >= 0 && platform().audio) platform().audio->destroySource(source_);
    source_ = -1;
}

void AudioSource::registerType(Registry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip, "the sound file under content/ that Play and PlayOneShot play")
        .field("loop", &AudioSource::loop, "whether Play repeats the clip until Stop")
        .field("playOnAwake", &AudioSource::playOnAwake, "whether the clip starts as its object starts")
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("PlayOneShot", std::function<void(AudioSource&)>([](AudioSource& s) { s.playOneShot(s.clip); }))
        .field<float>(
            "volume",
            std::function<void(AudioSource&, const Json&, FieldContext&)>([](AudioSource& s, const Json& j, FieldContext& ctx) {
                const float v = FieldCodec<float>::read(j, ctx);
                // Unlike setVolume, a value from content such as 1.5 is reported as a failure, not
                // clamped.
                if (v < 0 || v > 1) ctx.fail("must be between 0 and 1");
                s.volume_ = v;
            }),
            "loudness from 0 (silent) to 1 (full); 1 when unset");
}

}  // namespace eng
