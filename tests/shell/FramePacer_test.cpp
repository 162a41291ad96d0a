#include "shell/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mw {
namespace {

// A clock whose sleeps wake late by `lateMs` and whose frames take `workMs`.
double runFrames(int frames, double workMs, double lateMs) {
    double now = 0;
    FramePacer p(65.0, now);
    for (int i = 0; i < frames; ++i) {
        now += workMs;
        now = std::max(now, p.deadline()) + lateMs;
        p.frameDone(now);
    }
    return now;
}

TEST(FramePacer, HoldsSixtyFiveFramesASecond) {
    const struct { double workMs, lateMs; } rows[] = {{0, 0}, {3, 0.9}, {12, 0.99}, {15, 0.3}};
    for (const auto& r : rows) {
        const double total = runFrames(650, r.workMs, r.lateMs);
        // 650 frames in 10 s, not the 10.4 s of 16 ms frames (62.5 fps)
        EXPECT_NEAR(total, 10000.0, 2.0) << r.workMs << " " << r.lateMs;
    }
}

TEST(FramePacer, StartsOverAfterAStallInsteadOfRacing) {
    FramePacer p(65.0, 0);
    p.frameDone(500);  // a half-second stall
    EXPECT_NEAR(p.deadline(), 500 + p.period(), 1e-9);
    p.restart(1000);  // back from the background
    EXPECT_NEAR(p.deadline(), 1000 + 1000.0 / 65, 1e-9);
}

}  // namespace
}  // namespace mw
