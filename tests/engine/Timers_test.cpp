// Timers: the step a delay gives, repeats, the pause, the order of due timers, owners.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

// Steps an engine by hand and compares the step in which timer callbacks run with the step their
// delay predicts; the expected numbers fit a step of 10 ms. Timers are started from init, from an
// update listener and from pointer listeners, then meet the pause, a scene switch and a recycled
// actor. Callbacks write to locals captured by reference, so those are declared before start().
TEST_F(EngineTest, TimersRunInTheStepTheirDelayGives) {
    std::vector<std::pair<std::string, long long>> ran;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addWhenUpdatedListener(nullptr, [&, &s = s](double) {
            // The listener runs in each step, so without this guard new timers would be started
            // over and over.
            if (s.engine().stepCount() != 3) return;
            s.runLater(4000, [&] { ran.push_back({"a", s.engine().stepCount()}); });
            s.runLater(4000, [&] { ran.push_back({"b", s.engine().stepCount()}); });
            // 333.3 ms is 33.33 steps and rounds up to 34: started last, yet first to run, in step
            // 37.
            s.runLater(333.3, [&] { ran.push_back({"c", s.engine().stepCount()}); });
        });
    });
    (void)e;
    steps(500);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], (std::pair<std::string, long long>{"c", 3 + 34}));
    EXPECT_EQ(ran[1], (std::pair<std::string, long long>{"a", 3 + 400}));
    EXPECT_EQ(ran[2], (std::pair<std::string, long long>{"b", 3 + 400}));
}

TEST_F(EngineTest, PeriodicTimersAndTheirEnd) {
    int ticks = 0;
    start(1, [&](ProgSheet& s) {
        if (s.getCurrentScene() == 1) s.runPeriodically(100, [&] { ++ticks; });
    });
    steps(1000);
    EXPECT_EQ(ticks, 100);
    // Another 500 steps would add 50 ticks if the timer outlived scene 1.
    engine_->switchNow(2);  // dropped with the scene
    steps(500);
    EXPECT_EQ(ticks, 100);
}

TEST_F(EngineTest, TimerStartedBeforeTheTimerPhaseIsFirstCountedInTheNextStep) {
    struct Run {
        long long started = -1, ran = -1;
    };
    Run fromPress, fromRelease, fromUpdate;
    auto& e = start(1, [&](ProgSheet& s) {
        // Copied into the listeners by [=], since this local is gone once init returns.
        auto later = [&s](Run& r) {
            r.started = s.engine().stepCount();
            s.runLater(4000, [&r, &s] { r.ran = s.engine().stepCount(); });
        };
        s.addMousePressedListener([=, &fromPress] { later(fromPress); });
        s.addMouseReleasedListener([=, &fromRelease] { later(fromRelease); });
        s.addWhenUpdatedListener(nullptr, [=, &fromUpdate, &s](double) {
            if (s.engine().stepCount() == 5) later(fromUpdate);
        });
    });
    steps(4);
    e.input().pointerDown(5, 5);
    steps(1);  // step 5: the press, and the update listener
    e.input().pointerUp(5, 5);
    steps(500);
    for (const Run* r : {&fromPress, &fromRelease, &fromUpdate}) {
        ASSERT_GE(r->started, 0);
        // A timer started in step 5 is first counted in step 6 and runs in 405; counting its own
        // step would give 404.
        EXPECT_EQ(r->ran, r->started + 400);
    }
}

TEST_F(EngineTest, PauseStopsSceneTimersAndThoseOfPausableActorsOnly) {
    int scene = 0, freeActor = 0, heldActor = 0, ticks = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.runLater(100, [&] { ++scene; });
        s.runLater(100, [&] { ++freeActor; }, s.getActor(10));  // type "Box": never held by the pause
        s.runLater(100, [&] { ++heldActor; }, s.getActor(12));  // type "Pausable"
        s.runPeriodically(100, [&] { ++ticks; }, s.getActor(11));
    });
    e.pause();
    steps(50);
    EXPECT_EQ(scene, 0);
    EXPECT_EQ(heldActor, 0);
    EXPECT_EQ(freeActor, 1);
    EXPECT_EQ(ticks, 5);
    e.unpause();
    // Exactly 100 ms: the held timers still need their whole delay, so paused time did not count.
    steps(10);
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(heldActor, 1);
    EXPECT_EQ(ticks, 6);
}

TEST_F(EngineTest, DueTimersRunInTheOrderStartedWhateverTheirOwner) {
    std::string order;
    start(1, [&](ProgSheet& s) {
        s.runLater(50, [&] { order += "a"; });
        s.runLater(50, [&] { order += "b"; }, s.getActor(10));
        s.runLater(50, [&] { order += "c"; }, s.getActor(12));
        s.runLater(50, [&] { order += "d"; });
        s.runLater(50, [&] { order += "e"; }, s.getActor(11));
    });
    steps(5);
    // Grouping the timers by owner, scene first, would give "adbce".
    EXPECT_EQ(order, "abcde");
}

TEST_F(EngineTest, ActorTimersEndWithTheirActor) {
    int ran = 0;
    auto& e = start(1, [&](ProgSheet& s) { s.runLater(50, [&] { ++ran; }, s.getActor(10)); });
    e.recycleActor(e.getActor(10));
    // Twice the delay, so a surviving timer would have fired.
    steps(10);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace mw::test
