// A platform that shows the game in a window of its own, and how the game asks for one: what
// the windowed frame loop needs beyond Platform. The program's entry chooses the backend that
// opens it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Platform.h"

namespace mw {

// The window the game asks for as it starts.
struct WindowRequest {
    std::string title;
    int stageWidth = 480, stageHeight = 320;
    int windowWidth = 960, windowHeight = 640;  // on a desktop
    bool fullscreen = false;  // asked for; a backend fills the screen where it always does (phones, tablets)
    bool smoothing = true;    // draw scaled images with linear filtering
    std::string dataDir = "assets";
    std::string saveDir;  // empty: the per-user preference folder for company/file
    std::string company, file;
};

class WindowPlatform : public Platform {
public:
    // Sleeps until an event arrives or maxMs pass (the loop's rest while in the background).
    virtual void waitForEvents(double maxMs) = 0;
    // Called with the new window size whenever it changes.
    virtual void setResizeHandler(std::function<void(int, int)> handler) = 0;
    virtual void windowSize(int& w, int& h) const = 0;
    // How many pictures have been handed to the screen (loading bar and frames).
    virtual long long presentCount() const = 0;
};

// Opens a window for the request; null, with the reason in `error`, when none can open (no
// display).
using WindowOpener = std::function<std::unique_ptr<WindowPlatform>(const WindowRequest&, std::string* error)>;

}  // namespace mw
