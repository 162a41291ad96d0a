// Whether a switch to or from full screen really happened. SDL takes the new size as
// granted as soon as it asks: on an X server without a window manager nothing happens to
// the window, and SDL would then draw the picture, and map the pointer, for a size the window
// does not have (the screen's). After each switch the check compares SDL's size with the size
// the window system reports, until they agree or the wait runs out; then full screen cannot be
// had, and the window is to stay as it is.
#pragma once

namespace mw {

class FullscreenCheck {
public:
    // Long enough for any window manager to answer; short enough to be a moment's wrong picture.
    static constexpr double kWaitMs = 1000;
    enum class Verdict { Idle, Waiting, Granted, Refused };

    void asked(double nowMs) { deadlineMs_ = nowMs + kWaitMs; }
    bool waiting() const { return deadlineMs_ >= 0; }
    // After a switch: Waiting until the sizes agree (Granted) or the wait is over (Refused);
    // Idle when no switch is being checked. A verdict other than Waiting ends the check.
    Verdict check(double nowMs, int sdlW, int sdlH, int realW, int realH);

private:
    double deadlineMs_ = -1;
};

}  // namespace mw
