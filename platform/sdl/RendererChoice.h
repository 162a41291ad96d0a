// Which of SDL's renderers the window draws with.
//
// Without a GPU, SDL's default (OpenGL) runs on Mesa's software rasteriser: the same pixels
// as SDL's own software renderer, drawn slower, and 100 ms more to start (the GL context
// alone). So where the machine has no GPU the window takes the software renderer, unless
// the player named a renderer (SDL_RENDER_DRIVER or its hint), which always wins.
#pragma once

#include <functional>
#include <string>

namespace mw {

// `asked`: the renderer the player named (empty: none); `softwareWanted`: the game's own
// setting; `gpu`: whether OpenGL would run on a GPU. True: SDL's software renderer; false:
// SDL's choice (the named driver when there is one, else its best).
bool useSoftwareRenderer(const std::string& asked, bool softwareWanted, bool gpu);

// Reads an environment variable: null when unset.
using EnvReader = std::function<const char*(const char*)>;

// Whether OpenGL would run on a GPU here. On Linux: a DRM render node under devDir/dri this
// process may open (display-only drivers such as simpledrm have a card node and no render
// node, and Mesa draws in software there), or NVIDIA's own driver (devDir/nvidiactl); and no
// setting that keeps Mesa on its software rasteriser (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER
// llvmpipe or softpipe). Elsewhere there always is one.
bool hasGpu(const std::string& devDir = "/dev", const EnvReader& env = nullptr);

}  // namespace mw
