/*
 * Takes SDL's size for the window first, then lets the X server's answer replace it where there is
 * one.
 */
#include "platform/sdl/NativeWindow.h"

#include <SDL_syswm.h>

#if defined(MW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace mw {

void nativeWindowSize(SDL_Window* window, int& w, int& h) {
    SDL_GetWindowSize(window, &w, &h);
#if defined(MW_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in beforehand.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // XGetGeometry returns zero on failure, and SDL's size then stands.
    if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth)) {
        w = static_cast<int>(width);
        h = static_cast<int>(height);
    }
#endif
}

}  // namespace mw
