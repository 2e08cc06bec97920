#pragma once
// The desktop sound output on SDL_mixer (opened at run time: engine/sdl/mixer_library.h). Clips are WAV (or OGG) files under the content directory,
// loaded on first use and kept.
//
// Every play takes a mixer channel of its own that nothing else is playing on, and the channel count
// grows when all are busy, so a new effect never cuts an earlier one short. A started clip (music,
// ambience) remembers its channel so that its source can stop it or change its volume later.
// A clip is read only from inside the content folder (engine/sdl/asset_path.h: a path that leads
// out of it is refused unread). A clip that cannot be loaded is reported once and plays nothing.
// Before it is decoded, its bytes are looked at (engine/sdl/asset_check.h: an empty or cut-short
// file, a WAVE whose data chunk is shorter than it says, an Ogg page that fails its CRC, a file
// that is no sound at all). Without a
// sound device (or asked to be silent, as headless runs are) the output plays nothing and the game
// runs on; clips are still looked at, so a missing or broken one is reported all the same.
// `checkScene` looks at every clip the world's components name (Component::assets) when the scene
// loads, so one that would play only later (an effect of the clip table) is reported then.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_out.h"
#include "engine/sdl/asset_path.h"

struct Mix_Chunk;

namespace eng {

class Log;
struct MixerLibrary;
class World;

class SdlAudio : public AudioOut {
public:
    // Opens the mixer, bringing up SDL's audio if need be; without a sound device logs the one line
    // "no sound device: playing silently (why)" and stays silent. `silent`: opens nothing at all.
    SdlAudio(std::string contentDir, Log& log, bool silent = false);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }

    int createSource() override;
    void destroySource(int source) override;
    void playOnce(int source, const std::string& clip, float volume) override;
    void start(int source, const std::string& clip, float volume, bool loop) override;
    void stop(int source) override;
    void setVolume(int source, float volume) override;

    // Reports every missing or unreadable clip the world's components name, each once.
    void checkScene(const World& world);

    // Holds every channel while the game is in the background.
    void pauseAll(bool paused);
    int channels() const { return static_cast<int>(owner_.size()); }
    int playing() const;  // channels playing now

private:
    struct Source {
        int channel = -1;  // the channel of its started clip, while it may still play
        float volume = 1;
    };
    // Where the clip is read from, once looked at; null when it cannot be played.
    const AssetPath* readable(const std::string& file);
    Mix_Chunk* clip(const std::string& file);
    int freeChannel();
    int play(Mix_Chunk* chunk, float volume, bool loop, int owner);

    AssetFolders folders_;
    Log& log_;
    const MixerLibrary* mix_ = nullptr;  // SDL_mixer, once opened
    bool open_ = false;
    int nextSource_ = 1;
    std::unordered_map<int, Source> sources_;
    std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: reported missing
    std::unordered_map<std::string, AssetPath> readable_;  // clips looked at: no file when they cannot be read
    // Which source's started clip each channel holds (0: a one-shot or nothing).
    std::vector<int> owner_;
};

}  // namespace eng
