/*
 * Decides from three strings whether to draw with SDL's software renderer, and words the reason.
 */
#include "engine/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

// What Mesa's software rasterisers call themselves in GL_RENDERER.
constexpr const char* kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast"};

// The unsigned char parameter keeps std::tolower defined for bytes above 127.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

RendererChoice chooseRenderer(const std::string& askedDriver, const std::string& picked, const std::string& glRenderer) {
    if (!askedDriver.empty()) return {.software = false, .why = "renderer '" + picked + "', as SDL_RENDER_DRIVER=" + askedDriver + " asks"};
    // Only the search uses the lowered copy, so 'LLVMpipe' would match llvmpipe while the reason
    // still quotes the name as given.
    const std::string gl = lower(glRenderer);
    for (const char* rasteriser : kSoftwareRasterisers)
        if (gl.find(rasteriser) != std::string::npos)
            return {.software = true,
                    .why = "renderer 'software' to the window's surface: the OpenGL renderer is '" + glRenderer + "', a software rasteriser"};
    // An empty name matches no rasteriser above, so a renderer without OpenGL gets here.
    if (glRenderer.empty()) return {.software = false, .why = "renderer '" + picked + "', SDL's first choice"};
    return {.software = false, .why = "renderer '" + picked + "' on '" + glRenderer + "'"};
}

}  // namespace eng
