#include "engine/sdl/mixer_library.h"

#include <SDL.h>

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__

const MixerLibrary kLinked{
    .openAudio = &Mix_OpenAudio,
    .closeAudio = &Mix_CloseAudio,
    .allocateChannels = &Mix_AllocateChannels,
    .loadWavRw = &Mix_LoadWAV_RW,
    .freeChunk = &Mix_FreeChunk,
    .playChannelTimed = &Mix_PlayChannelTimed,
    .playing = &Mix_Playing,
    .volume = &Mix_Volume,
    .haltChannel = &Mix_HaltChannel,
    .pause = &Mix_Pause,
    .resume = &Mix_Resume,
};

#else

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";  // the soname of Debian's libsdl2-mixer-2.0-0

struct Opened {
    MixerLibrary functions{};
    std::string why;  // empty when every function was found
};

template <class F>
bool find(void* library, const char* name, F& out, std::string& why) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!out && why.empty()) why = std::string(kLibraryFile) + " has no " + name;
    return out != nullptr;
}

Opened open() {
    Opened o;
    void* library = SDL_LoadObject(kLibraryFile);  // kept open for the run
    if (!library) {
        o.why = SDL_GetError();
        return o;
    }
    MixerLibrary& f = o.functions;
    find(library, "Mix_OpenAudio", f.openAudio, o.why);
    find(library, "Mix_CloseAudio", f.closeAudio, o.why);
    find(library, "Mix_AllocateChannels", f.allocateChannels, o.why);
    find(library, "Mix_LoadWAV_RW", f.loadWavRw, o.why);
    find(library, "Mix_FreeChunk", f.freeChunk, o.why);
    find(library, "Mix_PlayChannelTimed", f.playChannelTimed, o.why);
    find(library, "Mix_Playing", f.playing, o.why);
    find(library, "Mix_Volume", f.volume, o.why);
    find(library, "Mix_HaltChannel", f.haltChannel, o.why);
    find(library, "Mix_Pause", f.pause, o.why);
    find(library, "Mix_Resume", f.resume, o.why);
    return o;
}

#endif

}  // namespace

const MixerLibrary* mixerLibrary(std::string& why) {
#ifdef __EMSCRIPTEN__
    (void)why;
    return &kLinked;
#else
    static const Opened opened = open();
    why = opened.why;
    return opened.why.empty() ? &opened.functions : nullptr;
#endif
}

}  // namespace eng
