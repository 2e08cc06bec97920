#pragma once
// SDL_mixer, opened when the desktop's sound output first opens. A run that plays no sound
// (headless: the tests, replays and tools) never maps it, nor the libraries its decoders bring
// (fluidsynth and what it needs), which were a sixth of a headless start-up. The browser build
// links SDL_mixer in and fills the same table from it.

#include <SDL_mixer.h>

#include <string>

namespace eng {

// The functions the sound output uses: each row is the table's field and SDL_mixer's name.
#define KH_MIXER_FUNCTIONS(X)                  \
    X(openAudio, Mix_OpenAudio)                \
    X(closeAudio, Mix_CloseAudio)              \
    X(allocateChannels, Mix_AllocateChannels)  \
    X(loadWavRw, Mix_LoadWAV_RW)               \
    X(freeChunk, Mix_FreeChunk)                \
    X(playChannelTimed, Mix_PlayChannelTimed)  \
    X(playing, Mix_Playing)                    \
    X(volume, Mix_Volume)                      \
    X(haltChannel, Mix_HaltChannel)            \
    X(pause, Mix_Pause)                        \
    X(resume, Mix_Resume)

struct MixerLibrary {
#define KH_MIXER_FIELD(field, name) decltype(&name) field = nullptr;
    KH_MIXER_FUNCTIONS(KH_MIXER_FIELD)
#undef KH_MIXER_FIELD
};

// The library's functions, opened on the first call and kept for the run; null when it cannot be
// opened or lacks one of them, and `why` says which.
const MixerLibrary* mixerLibrary(std::string& why);

}  // namespace eng
