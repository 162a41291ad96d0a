// The window's size as the window system itself reports it, where SDL's word is not enough
// (SDL believes what it asked for). On X11 the server is asked; elsewhere SDL's size is all
// there is.
#pragma once

#include <SDL.h>

namespace mw {

void nativeWindowSize(SDL_Window* window, int& w, int& h);

}  // namespace mw
