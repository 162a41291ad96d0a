/*
 * Feeds FullscreenCheck a made-up clock and two sizes, the one SDL reports and the real one, and
 * expects a verdict on the switch asked for. Equal sizes settle it as granted; differing ones keep
 * it waiting until kWaitMs has passed, then it is refused. The order matters: check() answers Idle
 * until asked() has started a wait, and again once a verdict has settled it.
 */
#include "platform/sdl/FullscreenCheck.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using Verdict = FullscreenCheck::Verdict;

TEST(FullscreenCheck, ASwitchIsGrantedWhenTheWindowFollowsAndRefusedWhenItNeverDoes) {
    const double wait = FullscreenCheck::kWaitMs;
    const struct {
        const char* what;
        double at;  // ms after the switch was asked for
        int sdlW, sdlH, realW, realH;
        Verdict verdict;
    } rows[] = {
        {"the window manager has not answered yet", 10, 1280, 800, 960, 640, Verdict::Waiting},
        {"full screen came", 40, 1280, 800, 1280, 800, Verdict::Granted},
        {"back in the window", 40, 960, 640, 960, 640, Verdict::Granted},
        {"no window manager: the window never changed", wait, 1280, 800, 960, 640, Verdict::Refused},
        {"coming back without one: SDL keeps the screen's size", wait + 500, 1280, 800, 960, 640, Verdict::Refused},
        {"only one side differs", wait, 1280, 640, 960, 640, Verdict::Refused},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        FullscreenCheck check;
        EXPECT_EQ(check.check(0, r.sdlW, r.sdlH, r.realW, r.realH), Verdict::Idle) << "nothing asked yet";
        check.asked(100);
        // The request is made at 100, not at 0, so the wait has to be counted from it: the second
        // row is checked at 140.
        EXPECT_EQ(check.check(100 + r.at, r.sdlW, r.sdlH, r.realW, r.realH), r.verdict);
        EXPECT_EQ(check.waiting(), r.verdict == Verdict::Waiting);
    }
}

TEST(FullscreenCheck, AnotherSwitchWhileWaitingWaitsAfresh) {
    FullscreenCheck check;
    check.asked(0);
    EXPECT_EQ(check.check(900, 1280, 800, 960, 640), Verdict::Waiting);
    check.asked(900);  // F11 again before the first was settled
    // This is 600 ms after the second request but 1500 after the first, which would be refused by
    // now if its wait still counted.
    EXPECT_EQ(check.check(1500, 1280, 800, 960, 640), Verdict::Waiting);
    EXPECT_EQ(check.check(1900, 1280, 800, 960, 640), Verdict::Refused);
    EXPECT_EQ(check.check(2000, 1280, 800, 960, 640), Verdict::Idle) << "settled once";
}

}  // namespace
}  // namespace mw
