#pragma once
// SDL_mixer, opened when the desktop's sound output first opens. A run that plays no sound
// (headless: the tests, replays and tools) never maps it, nor the sixty libraries its decoders
// bring (fluidsynth and what it needs), which were a third of a headless start-up. The browser
// build links SDL_mixer in and fills the same table from it.

#include <SDL_mixer.h>

#include <string>

namespace eng {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
};

// The library's functions, opened on the first call and kept for the run; null when it cannot be
// opened or lacks one of them, and `why` says which.
const MixerLibrary* mixerLibrary(std::string& why);

}  // namespace eng
