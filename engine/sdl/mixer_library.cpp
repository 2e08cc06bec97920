/*
 * Fills one table of SDL_mixer functions from KH_MIXER_FUNCTIONS, taking linked symbols under
 * Emscripten and looking each name up in a shared library elsewhere.
 */
#include "engine/sdl/mixer_library.h"

#include <SDL.h>

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__

MixerLibrary linked() {
    MixerLibrary f;
#define KH_MIXER_LINKED(field, name) f.field = &name;
    KH_MIXER_FUNCTIONS(KH_MIXER_LINKED)
#undef KH_MIXER_LINKED
    return f;
}

#else

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";  // the soname of Debian's libsdl2-mixer-2.0-0

struct Opened {
    MixerLibrary functions;
    std::string why;  // empty when every function was found
};

Opened open() {
    Opened o;
    void* library = SDL_LoadObject(kLibraryFile);  // kept open for the run
    if (!library) {
        o.why = SDL_GetError();
        return o;
    }
// The first missing name stays in `why`, since a later miss finds it no longer empty; the
// remaining rows are still looked up.
#define KH_MIXER_FIND(field, name)                                                                      \
    o.functions.field = reinterpret_cast<decltype(o.functions.field)>(SDL_LoadFunction(library, #name)); \
    if (!o.functions.field && o.why.empty()) o.why = std::string(kLibraryFile) + " has no " #name;
    KH_MIXER_FUNCTIONS(KH_MIXER_FIND)
#undef KH_MIXER_FIND
    return o;
}

#endif

}  // namespace

const MixerLibrary* mixerLibrary(std::string& why) {
#ifdef __EMSCRIPTEN__
    (void)why;
    static const MixerLibrary functions = linked();
    return &functions;
#else
    // Built on the first call and kept even when it failed, so later calls return null with the
    // same reason and do not try again.
    static const Opened opened = open();
    why = opened.why;
    return opened.why.empty() ? &opened.functions : nullptr;
#endif
}

}  // namespace eng
