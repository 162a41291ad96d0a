// The game in a real window, in its two halves: start-up (the window, the loading bar, the
// game data and the engine up to its initial scene) and the frame loop.
#pragma once

#include <memory>

#include "shell/Options.h"

namespace mw {

class Engine;
class SdlPlatform;

class WindowedGame {
public:
    // Opens the window and starts the game behind the loading bar; nothing is drawn yet.
    explicit WindowedGame(const Options& options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // The exit status when start-up could not finish (no display, bad game data), else 0.
    int failed() const { return failed_; }
    SdlPlatform& platform() { return *platform_; }
    Engine& engine() { return *engine_; }

    // One frame: the steps the time since the last one holds, then its picture.
    void frame();
    // The same for a frame of elapsedMs, whatever the clock says.
    void frame(double elapsedMs);
    // Frames at the stage's rate until the window is closed; the exit status.
    int run();

private:
    class FrameLog;
    std::unique_ptr<FrameLog> log_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<Engine> engine_;
    int failed_ = 0;
    double lastMs_ = 0;
};

}  // namespace mw
