/*
 * Plays clips for numbered sources on mixer channels. A name passes through `readable`, which
 * checks the file and remembers the verdict, then `clip`, which decodes it once, then `play`,
 * which puts it on a free channel. `owner_` is indexed by channel and ties each started clip to
 * its source, so stopping or changing a volume first compares the two. When the mixer is not open,
 * `clip` gives null, and so no path reaches `play`.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/asset_list.h"
#include "engine/core/log.h"
#include "engine/sdl/asset_check.h"
#include "engine/sdl/mixer_library.h"
#include "engine/sdl/stderr_capture.h"

namespace eng {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 512;

// Out-of-range volumes are clamped before scaling: with SDL_mixer's maximum of 128, 0.5 gives 64
// and 1.7 gives 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(std::string contentDir, Log& log, bool silent) : folders_(std::move(contentDir)), log_(log) {
    if (silent) return;
    // Without a sound card ALSA (and the sound servers SDL tries first) print their own lines while
    // the device is looked for; the player is told once, in the game's own words.
    std::string why;
    mix_ = mixerLibrary(why);
    if (!mix_) {
        log_.error("no sound: playing silently (" + why + ")");
        return;
    }
    StderrCapture libraries;
    const bool opened = (SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) &&
                        mix_->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    libraries.finish();
    if (!opened) {
        log_.error(std::string("no sound device: playing silently (") + SDL_GetError() + ")");
        return;
    }
    open_ = true;
    // Sized by the count the mixer reports, not the one asked for, so that every index is a real
    // channel.
    owner_.assign(static_cast<size_t>(mix_->allocateChannels(kFirstChannels)), 0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Order matters: playback halts before the chunks it reads are freed, and the mixer closes
        // last.
        mix_->haltChannel(-1);
        for (auto& [_, c] : clips_)
            if (c) mix_->freeChunk(c);
        mix_->closeAudio();
    }
}

const AssetPath* SdlAudio::readable(const std::string& file) {
    // An entry with an empty path is an earlier refusal: null comes back with no second log line.
    if (auto it = readable_.find(file); it != readable_.end()) return it->second.file.empty() ? nullptr : &it->second;
    AssetPath where = folders_.resolve(file);
    std::error_code ec;
    if (file.empty()) {
        log_.error("a sound was played with no clip named");
    } else if (!where.problem.empty()) {
        log_.error(where.shown + ": cannot read sound (" + where.problem + "), plays nothing");
    } else if (!std::filesystem::is_regular_file(where.file, ec)) {
        log_.error(where.shown + ": no such sound (plays nothing)");
    } else if (const SoundCheck check = checkSoundFile(where.file); !check.problem.empty()) {
        // Looked at without decoding: a headless run reads no more than this.
        log_.error(where.shown + ": cannot read sound (" + check.problem + "), plays nothing");
    } else {
        // The pointer stays valid as more clips are added, because an unordered_map does not move
        // its elements when it rehashes.
        return &(readable_[file] = std::move(where));
    }
    readable_[file] = {};
    return nullptr;
}

Mix_Chunk* SdlAudio::clip(const std::string& file) {
    if (auto it = clips_.find(file); it != clips_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // `readable` runs first, so a bad clip is reported even with no mixer open. The final 1 has
    // the loader close the stream.
    if (const AssetPath* where = readable(file); where && open_ && !(c = mix_->loadWavRw(SDL_RWFromFile(where->file.c_str(), "rb"), 1)))
        log_.error(where->shown + ": cannot read sound (" + SDL_GetError() + "), plays nothing");
    // Null is stored too, so a clip that failed to load is not tried or logged again.
    clips_[file] = c;
    return c;
}

void SdlAudio::checkScene(const World& world) {
    const AssetList assets = assetsOf(world);
    for (const AssetList::Asset& a : assets.all())
        if (a.kind == AssetList::Kind::Sound) readable(a.name);
}

// Gives the lowest idle channel, or doubles the count when all are busy: 32, 64, 128, 256, then
// 512, where it stops. The first new channel has the old count as its index. -1 means the limit is
// reached or the mixer granted no more.
int SdlAudio::freeChannel() {
    for (size_t ch = 0; ch < owner_.size(); ++ch)
        if (!mix_->playing(static_cast<int>(ch))) return static_cast<int>(ch);
    if (owner_.size() >= static_cast<size_t>(kMostChannels)) return -1;
    const int before = static_cast<int>(owner_.size());
    owner_.resize(static_cast<size_t>(mix_->allocateChannels(before * 2)), 0);
    return static_cast<int>(owner_.size()) > before ? before : -1;
}

int SdlAudio::play(Mix_Chunk* chunk, float volume, bool loop, int owner) {
    const int ch = freeChannel();
    if (ch < 0) return -1;
    // The volume goes on the channel before it starts, so no sample plays at an old volume.
    mix_->volume(ch, mixVolume(volume));
    // A loop count of -1 repeats without end; the last -1 sets no time limit.
    if (mix_->playChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) return -1;
    // Written for one-shots as well, as 0, which ends the claim of a source whose clip played here
    // before.
    owner_[static_cast<size_t>(ch)] = owner;
    return ch;
}

int SdlAudio::createSource() {
    // Ids start at 1, which leaves 0 free to mean "no source" in `owner_`.
    const int id = nextSource_++;
    sources_[id] = {};
    return id;
}

void SdlAudio::destroySource(int source) {
    // Must come before the erase, since `stop` finds the channel through the source's entry.
    stop(source);
    sources_.erase(source);
}

void SdlAudio::playOnce(int source, const std::string& file, float volume) {
    // Fetched before the source is checked, so a bad clip is reported even for an unknown source.
    Mix_Chunk* c = clip(file);
    if (!c || !sources_.count(source)) return;
    play(c, volume, false, 0);
}

void SdlAudio::start(int source, const std::string& file, float volume, bool loop) {
    stop(source);
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second.volume = volume;
    // If no channel is free, `play` returns -1, which is also the mark for a source with nothing
    // started.
    if (Mix_Chunk* c = clip(file)) it->second.channel = play(c, volume, loop, source);
}

// Say source 3 started a clip on channel 5, it ended, and a one-shot took the channel: `owner_[5]`
// is now 0, so stopping 3 leaves the one-shot playing and only forgets the channel.
void SdlAudio::stop(int source) {
    auto it = sources_.find(source);
    if (it == sources_.end() || it->second.channel < 0) return;
    const int ch = it->second.channel;
    // The channel may have finished and gone on to play something else since.
    if (open_ && owner_[static_cast<size_t>(ch)] == source) {
        mix_->haltChannel(ch);
        owner_[static_cast<size_t>(ch)] = 0;
    }
    it->second.channel = -1;
}

void SdlAudio::setVolume(int source, float volume) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second.volume = volume;
    const int ch = it->second.channel;
    // The same ownership test as in `stop` keeps a finished source from changing the volume of
    // another's sound.
    if (open_ && ch >= 0 && owner_[static_cast<size_t>(ch)] == source) mix_->volume(ch, mixVolume(volume));
}

// Channel -1 asks the mixer about all channels together, which gives a count.
int SdlAudio::playing() const { return open_ ? mix_->playing(-1) : 0; }

void SdlAudio::pauseAll(bool paused) {
    if (!open_) return;
    if (paused) mix_->pause(-1);
    else mix_->resume(-1);
}

}  // namespace eng
