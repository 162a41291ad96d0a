// Frame deadlines at a fixed rate: each one a period after the last, so sleeping a little
// late on one frame is made up on the next and the rate never drifts (65 stays 65, not the
// 62.5 of a whole-millisecond sleep). After a long stall it starts over rather than racing.
#pragma once

namespace mw {

class FramePacer {
public:
    FramePacer(double rateHz, double nowMs) : period_(1000.0 / rateHz) { restart(nowMs); }

    double period() const { return period_; }
    // When the current frame should end.
    double deadline() const { return deadline_; }
    // The frame ended (after its sleep) at nowMs: the next deadline.
    void frameDone(double nowMs) {
        deadline_ += period_;
        if (nowMs > deadline_ + period_) deadline_ = nowMs + period_;
    }
    void restart(double nowMs) { deadline_ = nowMs + period_; }

private:
    double period_;
    double deadline_ = 0;
};

}  // namespace mw
