#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/sdl/asset_check.h"

namespace eng {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 512;

// SDL_mixer is opened when sound is first wanted instead of being linked in: it brings a
// synthesiser and a dozen codecs along, and loading those alone would cost a run that plays no
// sound (headless) a good part of its start-up.
#define KH_MIXER_FUNCTIONS(X) \
    X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(PlayChannelTimed) \
    X(HaltChannel) X(Playing) X(Volume) X(Pause) X(Resume)

struct Mixer {
#define KH_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    KH_MIXER_FUNCTIONS(KH_MIXER_POINTER)
#undef KH_MIXER_POINTER
    bool loaded = false;
    std::string error;
};

// Loaded once and kept for the life of the process.
const Mixer& mixer() {
    static const Mixer m = [] {
        Mixer m;
#ifdef __EMSCRIPTEN__
        // The browser build links SDL_mixer in: it has no shared libraries to open.
#define KH_MIXER_LINKED(name) m.name = &Mix_##name;
        KH_MIXER_FUNCTIONS(KH_MIXER_LINKED)
#undef KH_MIXER_LINKED
        m.loaded = true;
#else
        void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!lib) {
            m.error = std::string("cannot load SDL_mixer (") + SDL_GetError() + ")";
            return m;
        }
#define KH_MIXER_LOAD(name) m.name = reinterpret_cast<decltype(m.name)>(SDL_LoadFunction(lib, "Mix_" #name));
        KH_MIXER_FUNCTIONS(KH_MIXER_LOAD)
#undef KH_MIXER_LOAD
#define KH_MIXER_CHECK(name) &&m.name
        m.loaded = true KH_MIXER_FUNCTIONS(KH_MIXER_CHECK);
#undef KH_MIXER_CHECK
        if (!m.loaded) m.error = "SDL_mixer lacks a function the game uses";
#endif
        return m;
    }();
    return m;
}

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(std::string contentDir, Log& log, bool silent) : contentDir_(std::move(contentDir)), log_(log) {
    if (silent) return;
    const Mixer& mix = mixer();
    if (!mix.loaded) {
        log_.error("no sound: " + mix.error);
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.error(std::string("no sound: ") + SDL_GetError());
        return;
    }
    if (mix.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.error(std::string("no sound: ") + SDL_GetError());
        return;
    }
    open_ = true;
    owner_.assign(static_cast<size_t>(mix.AllocateChannels(kFirstChannels)), 0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        const Mixer& mix = mixer();
        mix.HaltChannel(-1);
        for (auto& [_, c] : clips_)
            if (c) mix.FreeChunk(c);
        mix.CloseAudio();
    }
}

bool SdlAudio::readable(const std::string& file) {
    if (auto it = readable_.find(file); it != readable_.end()) return it->second;
    const std::string path = contentDir_ + "/" + file;
    bool ok = false;
    std::error_code ec;
    if (file.empty()) {
        log_.error("a sound was played with no clip named");
    } else if (!std::filesystem::is_regular_file(path, ec)) {
        log_.error(path + ": no such sound (plays nothing)");
    } else if (const SoundCheck check = checkSoundFile(path); !check.problem.empty()) {
        // Looked at without decoding: a headless run reads no more than this.
        log_.error(path + ": cannot read sound (" + check.problem + "), plays nothing");
    } else {
        ok = true;
    }
    readable_[file] = ok;
    return ok;
}

Mix_Chunk* SdlAudio::clip(const std::string& file) {
    if (auto it = clips_.find(file); it != clips_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (readable(file) && open_ && !(c = mixer().LoadWAV_RW(SDL_RWFromFile((contentDir_ + "/" + file).c_str(), "rb"), 1)))
        log_.error(contentDir_ + "/" + file + ": cannot read sound (" + SDL_GetError() + "), plays nothing");
    clips_[file] = c;
    return c;
}

void SdlAudio::checkScene(const World& world) {
    world.forEachObject([this](const Object& o) {
        for (auto& c : o.components())
            if (auto* a = dynamic_cast<const AudioSource*>(c.get()); a && c->alive() && !a->clip.empty()) readable(a->clip);
    });
}

int SdlAudio::freeChannel() {
    for (size_t ch = 0; ch < owner_.size(); ++ch)
        if (!mixer().Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    if (owner_.size() >= static_cast<size_t>(kMostChannels)) return -1;
    const int before = static_cast<int>(owner_.size());
    owner_.resize(static_cast<size_t>(mixer().AllocateChannels(before * 2)), 0);
    return static_cast<int>(owner_.size()) > before ? before : -1;
}

int SdlAudio::play(Mix_Chunk* chunk, float volume, bool loop, int owner) {
    const int ch = freeChannel();
    if (ch < 0) return -1;
    // The volume goes on the channel before it starts, so no sample plays at an old volume.
    mixer().Volume(ch, mixVolume(volume));
    if (mixer().PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) return -1;
    owner_[static_cast<size_t>(ch)] = owner;
    return ch;
}

int SdlAudio::createSource() {
    const int id = nextSource_++;
    sources_[id] = {};
    return id;
}

void SdlAudio::destroySource(int source) {
    stop(source);
    sources_.erase(source);
}

void SdlAudio::playOnce(int source, const std::string& file, float volume) {
    Mix_Chunk* c = clip(file);
    if (!c || !sources_.count(source)) return;
    play(c, volume, false, 0);
}

void SdlAudio::start(int source, const std::string& file, float volume, bool loop) {
    stop(source);
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second.volume = volume;
    if (Mix_Chunk* c = clip(file)) it->second.channel = play(c, volume, loop, source);
}

void SdlAudio::stop(int source) {
    auto it = sources_.find(source);
    if (it == sources_.end() || it->second.channel < 0) return;
    const int ch = it->second.channel;
    // The channel may have finished and gone on to play something else since.
    if (open_ && owner_[static_cast<size_t>(ch)] == source) {
        mixer().HaltChannel(ch);
        owner_[static_cast<size_t>(ch)] = 0;
    }
    it->second.channel = -1;
}

void SdlAudio::setVolume(int source, float volume) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second.volume = volume;
    const int ch = it->second.channel;
    if (open_ && ch >= 0 && owner_[static_cast<size_t>(ch)] == source) mixer().Volume(ch, mixVolume(volume));
}

void SdlAudio::pauseAll(bool paused) {
    if (!open_) return;
    if (paused) mixer().Pause(-1);
    else mixer().Resume(-1);
}

}  // namespace eng
