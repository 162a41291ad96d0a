// Rules of the step, the pause, the pointer and the scene that the sheets lean on.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

// Starts small scenes, lets a sheet register timers and listeners, then drives the engine with
// steps and pointer calls and checks what the callbacks recorded. The class adds nothing to
// EngineTest but a suite name of its own: gtest tells tests apart by suite and test name together,
// so tests here can share a name with tests that use EngineTest directly. Callbacks hold
// references to locals of the test, which must exist before the engine starts.
class EngineRulesTest : public EngineTest {};

// ---------------------------------------------------------------- timers

TEST_F(EngineRulesTest, TimerStartedBeforeTheTimerPhaseIsFirstCountedInTheNextStep) {
    struct Run {
        long long started = -1, ran = -1;
    };
    Run fromPress, fromRelease, fromUpdate;
    auto& e = start(1, [&](ProgSheet& s) {
        // Holds s by reference but is itself copied into each listener, because it ends with init
        // while the listeners live on.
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
    // Reaches step 505, past the due step of a timer started in step 5 (405) or step 6 (406).
    steps(500);
    for (const Run* r : {&fromPress, &fromRelease, &fromUpdate}) {
        // Still -1 if the listener never ran; stopping here keeps that apart from a timer that ran
        // in the wrong step.
        ASSERT_GE(r->started, 0);
        EXPECT_EQ(r->ran, r->started + 400);
    }
}

TEST_F(EngineRulesTest, PauseStopsSceneTimersAndThoseOfPausableActorsOnly) {
    int scene = 0, freeActor = 0, heldActor = 0, ticks = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.runLater(100, [&] { ++scene; });
        s.runLater(100, [&] { ++freeActor; }, s.getActor(10));  // type "Box": never held by the pause
        s.runLater(100, [&] { ++heldActor; }, s.getActor(12));  // type "Pausable"
        s.runPeriodically(100, [&] { ++ticks; }, s.getActor(11));
    });
    // Paused before the first step, so the held timers have used up none of their 100 ms.
    e.pause();
    steps(50);
    EXPECT_EQ(scene, 0);
    EXPECT_EQ(heldActor, 0);
    EXPECT_EQ(freeActor, 1);
    // 50 steps are 500 ms, which gives five ticks of 100 ms while the scene timer stands still.
    EXPECT_EQ(ticks, 5);
    e.unpause();
    steps(10);
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(heldActor, 1);
    EXPECT_EQ(ticks, 6);
}

TEST_F(EngineRulesTest, DueTimersRunInTheOrderStartedWhateverTheirOwner) {
    // One letter per timer; all five fall due in step 5, so only the starting order can decide the
    // result.
    std::string order;
    start(1, [&](ProgSheet& s) {
        s.runLater(50, [&] { order += "a"; });
        s.runLater(50, [&] { order += "b"; }, s.getActor(10));
        s.runLater(50, [&] { order += "c"; }, s.getActor(12));
        s.runLater(50, [&] { order += "d"; });
        s.runLater(50, [&] { order += "e"; }, s.getActor(11));
    });
    steps(5);
    EXPECT_EQ(order, "abcde");
}

TEST_F(EngineRulesTest, ActorTimersEndWithTheirActor) {
    int ran = 0;
    auto& e = start(1, [&](ProgSheet& s) { s.runLater(50, [&] { ++ran; }, s.getActor(10)); });
    // Recycled before any step, while the timer still has its full 50 ms to go.
    e.recycleActor(e.getActor(10));
    steps(10);
    EXPECT_EQ(ran, 0);
}

// ---------------------------------------------------------------- pause

TEST_F(EngineRulesTest, PauseIsRefusedOnlyWhileAFadeRuns) {
    std::vector<bool> told;
    auto& e = start(1, [&](ProgSheet& s) { s.addPauseListener([&](bool p) { told.push_back(p); }); });
    e.switchScene(2, createFadeOut(0), createFadeIn(0));  // a 0 s switch never counts as running
    e.pause();
    EXPECT_TRUE(e.isPaused());
    EXPECT_EQ(told, (std::vector<bool>{true}));
    e.unpause();
    // The request made before the pause is still waiting and is carried out now.
    steps(1);  // the switch happens
    ASSERT_EQ(e.currentSceneId(), 2);
    e.switchScene(3, createFadeOut(1), createFadeIn(1));
    // Called without a step in between: a fade of 1 s counts as running from the request on.
    e.pause();
    EXPECT_FALSE(e.isPaused());
}

// ---------------------------------------------------------------- scenes

TEST_F(EngineRulesTest, ActorInPhysicsMode2RunsNoCreatedListener) {
    GameData d = fixtureData();
    ActorPlacement deco;
    deco.number = 20;
    deco.type = 2;  // physics mode 2
    deco.x = 10;
    deco.y = 10;
    // Added to the data before the engine starts, so the actor is placed with the rest of scene 1.
    d.scenes[1].actors.push_back(deco);
    std::vector<int> created;
    startWith(d, 1, [&](ProgSheet& s) {
        // Both actors get a listener, 20 first, so its absence from the result comes from the
        // physics mode and not from a missing registration. n is captured by value because it
        // changes with each pass.
        for (int n : {20, 10}) s.addWhenCreatedListener(s.getActor(n), [&created, n] { created.push_back(n); });
    });
    // No steps() is called, so the created listeners have already run when startWith returns.
    EXPECT_EQ(created, (std::vector<int>{10}));
}

TEST_F(EngineRulesTest, RefusedSwitchIsNotLoggedAsASwitch) {
    auto& e = start(1);
    e.switchScene(999, createFadeOut(0), createFadeIn(0));
    // Read before any step: the refusal is logged by the request itself.
    EXPECT_FALSE(Log::contains("Switching to scene 999"));
    EXPECT_TRUE(Log::contains("no such scene"));
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 1);
}

// ---------------------------------------------------------------- regions

TEST_F(EngineRulesTest, RemovedRegionIsInert) {
    std::vector<int> states;
    int entries = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addMouseOverActorListener(s.getRegion(0), [&](int st) { states.push_back(st); });
        s.addActorEntersRegionListener(s.getRegion(0), [&](ActorPtr) { ++entries; });
    });
    // Keeps a pointer to the region, so its state and identity can be checked after the removal.
    auto r = e.getRegion(0);
    e.removeRegion(r);
    e.removeRegion(r);  // a second time changes nothing
    // The listeners were registered while the region was alive; moving an actor and pressing the
    // pointer would give them something to report if it still took part.
    e.getActor(10)->setLocation(10, 10);
    e.input().pointerDown(20, 20);
    steps(3);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(r->isAlive());
    EXPECT_EQ(e.getRegion(0), r);  // still answered, without a missing-region report
    EXPECT_FALSE(Log::contains("has no region"));
    // The dump leaves the removed region out, although getRegion still returns it.
    EXPECT_EQ(e.dumpJson().find("\"regions\":[]") != std::string::npos, true);
}

// ---------------------------------------------------------------- the pointer

TEST_F(EngineRulesTest, HitBoxTurnsWithTheActor) {
    auto& e = start(1);
    auto a = e.getActor(10);  // 20 x 20 at (100, 100), centre (110, 110)
    struct Case {
        double angle, x, y;
        bool over;
    };
    // Half the side is 10 and half the diagonal about 14.14. Turned by 45 degrees, the box has its
    // tip at y = 95.86, so (110, 97) falls inside, while (101, 101), about 12.73 from the centre,
    // lies beyond the edge, now 10 away in that direction.
    const Case cases[] = {
        {0, 101, 101, true},               // a corner of the upright box
        {0, 110, 97, false},               // just above it
        {M_PI / 4, 101, 101, false},       // the turned box has no corner there
        {M_PI / 4, 110, 97, true},         // its tip points up
        {M_PI / 2, 101, 101, true},        // a square turned a quarter is the same box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        a->setAngle(c.angle);
        e.input().pointerMove(c.x, c.y);
        // No step runs after the turn and the move, so the answer must follow the current angle
        // and pointer at once.
        EXPECT_EQ(a->isMouseOver(), c.over);
    }
}

}  // namespace
}  // namespace mw::test
