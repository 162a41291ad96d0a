// The game in a real window, in its two halves: start-up (the window, the loading bar, the
// game data and the engine up to its initial scene) and the frame loop.
#pragma once

#include <memory>

#include "engine/WindowPlatform.h"
#include "shell/Options.h"

namespace mw {

class Engine;

class WindowedGame {
public:
    // Opens the window with `open` and starts the game behind the loading bar; nothing is
    // drawn yet.
    WindowedGame(const Options& options, const WindowOpener& open);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // The exit status when start-up could not finish (no display, bad game data), else 0.
    int failed() const { return failed_; }
    WindowPlatform& platform() { return *platform_; }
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
    std::unique_ptr<WindowPlatform> platform_;
    std::unique_ptr<Engine> engine_;
    int failed_ = 0;
    double lastMs_ = 0;
};

// The game in a window with sound (the program without --headless or --script), opened with
// `open`. Returns the exit status: 0 when the player closed the window, 2 without a display
// or when the game data fails its checks.
int runWindowed(const Options& options, const WindowOpener& open);

}  // namespace mw
