/*
 * Copies a general window request into SDL's own configuration and opens the platform with it.
 */
#include "platform/sdl/OpenSdlWindow.h"

#include "platform/sdl/SdlPlatform.h"

namespace mw {

std::unique_ptr<WindowPlatform> openSdlWindow(const WindowRequest& request, std::string* error) {
    SdlConfig c;
    c.title = request.title;
    c.stageWidth = request.stageWidth;
    c.stageHeight = request.stageHeight;
    c.windowWidth = request.windowWidth;
    c.windowHeight = request.windowHeight;
    // Needs both the request and a handheld: elsewhere false is passed on even when full screen
    // was requested.
    c.fullscreen = request.fullscreen && SdlPlatform::isHandheld();
    c.smoothing = request.smoothing;
    c.dataDir = request.dataDir;
    c.saveDir = request.saveDir;
    c.company = request.company;
    c.file = request.file;
    return SdlPlatform::open(c, error);
}

}  // namespace mw
