#pragma once
// Which SDL renderer a window draws with. Where the only OpenGL is a software rasteriser (Mesa's
// llvmpipe, softpipe or swrast), SDL's software renderer drawing straight into the window's
// surface does the same work several times cheaper than rasterising it through GL. A renderer
// asked for by name in SDL_RENDER_DRIVER is always kept.

#include <string>

namespace eng {

struct RendererChoice {
    bool software = false;  // draw with SDL's software renderer instead of the one SDL picked
    std::string why;        // for --debug: which renderer, and why
};

// `askedDriver`: SDL_RENDER_DRIVER (empty when unset). `picked`: the name of the renderer SDL
// picked. `glRenderer`: its GL_RENDERER string (empty when it is not OpenGL).
RendererChoice chooseRenderer(const std::string& askedDriver, const std::string& picked, const std::string& glRenderer);

}  // namespace eng
