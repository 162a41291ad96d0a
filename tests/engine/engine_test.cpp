/*
 * Drives the engine from outside and compares what its listeners recorded with what was expected.
 * Apart from the plain value tests, a test starts a scene with an optional setup function that
 * registers listeners on a sheet, feeds in input or scene calls, advances time with steps, then
 * reads the engine's state, its log or the drawn frame. One step stands for 10 ms, so a hundred
 * make a second. Pointer events and switchScene requests are taken up by a later step, so a check
 * made before stepping still sees the old state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

// ---------------------------------------------------------------- values

TEST(ValueTest, Conversions) {
    struct Case {
        Value v;
        double numeric;
        long long integer;
        std::string text;
    };
    // Unset and null both read as 0 but print as "null". Text converts by its leading number, so
    // "12abc" gives 12 and "abc" gives 0. Fractions are cut toward zero, so -3.75 becomes -3 and
    // not -4, and a whole double prints without a decimal point.
    const Case cases[] = {
        {Value(), 0, 0, "null"},
        {Value::null(), 0, 0, "null"},
        {Value(true), 1, 1, "true"},
        {Value(false), 0, 0, "false"},
        {Value(12), 12, 12, "12"},
        {Value(2.5), 2.5, 2, "2.5"},
        {Value(12.0), 12, 12, "12"},
        {Value(-3.75), -3.75, -3, "-3.75"},
        {Value(1.0 / 3.0), 1.0 / 3.0, 0, "0.3333333333"},
        {Value("12abc"), 12, 12, "12abc"},
        {Value("abc"), 0, 0, "abc"},
        {Value("3.5"), 3.5, 3, "3.5"},
        {Value(std::nan("")), std::nan(""), 0, "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // NaN compares unequal even to itself, so its row needs a check of its own.
        if (std::isnan(c.numeric)) EXPECT_TRUE(std::isnan(c.v.numeric()));
        else EXPECT_DOUBLE_EQ(c.v.numeric(), c.numeric);
        EXPECT_EQ(c.v.integer(), c.integer);
        EXPECT_EQ(c.v.text(), c.text);
    }
    // No long long can hold an infinity, so the conversion has to stop at the ends of the range.
    EXPECT_EQ(truncToInt(INFINITY), std::numeric_limits<long long>::max());
    EXPECT_EQ(truncToInt(-INFINITY), std::numeric_limits<long long>::min());
}

TEST(ValueTest, BoxingAndLiteralTest) {
    // 0 and 1 come back as Int while 4, though just as whole, comes back as Number, so code that
    // looks at kind() must not expect Int for a whole value.
    EXPECT_EQ(Value::boxNumber(0).kind(), ValueKind::Int);
    EXPECT_EQ(Value::boxNumber(1).kind(), ValueKind::Int);
    EXPECT_EQ(Value::boxNumber(4).kind(), ValueKind::Number);
    // The kinds need not match: a bool or a double equals an integer literal when the numeric
    // values agree.
    EXPECT_TRUE(equalsLiteral(Value(true), 1));
    EXPECT_TRUE(equalsLiteral(Value(false), 0));
    EXPECT_TRUE(equalsLiteral(Value(4.0), 4));
    EXPECT_FALSE(equalsLiteral(Value(), 0));  // never set equals no literal
    // Null gives 0 through numeric(), so comparing the numbers alone would wrongly make this true.
    EXPECT_FALSE(equalsLiteral(Value::null(), 0));
}

TEST_F(EngineTest, AsNumber) {
    auto& e = start(1);
    Script s(&e);
    EXPECT_EQ(s.asNumber(Value()), 0);
    EXPECT_EQ(s.asNumber(Value(true)), 1);
    EXPECT_EQ(s.asNumber(Value("3.5")), 3.5);
    // This differs from Value::numeric(), which gives 0 for the same text: a script sees NaN when
    // text holds no number.
    EXPECT_TRUE(std::isnan(s.asNumber(Value("abc"))));
    EXPECT_EQ(s.asNumber(Value(e.getActor(10))), 0);
    EXPECT_TRUE(Log::contains(" is not a number!"));
}

// ---------------------------------------------------------------- the step

TEST_F(EngineTest, StepOrder) {
    std::vector<std::string> order;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addMousePressedListener([&] { order.push_back("pressed"); });
        s.addMouseReleasedListener([&] { order.push_back("released"); });
        s.runLater(10, [&] { order.push_back("timer"); });
        s.addWhenUpdatedListener(nullptr, [&](double) { order.push_back("scene update"); });
        s.addMouseOverActorListener(s.getRegion(0), [&](int st) { order.push_back("region " + std::to_string(st)); });
        s.addMouseOverActorListener(s.getActor(10), [&](int st) { order.push_back("actor " + std::to_string(st)); });
        s.addWhenUpdatedListener(s.getActor(10), [&](double) { order.push_back("actor update"); });
    });
    e.input().pointerDown(105, 105);  // on actor 10, outside region 0
    steps(1);
    // The 10 ms timer is due in the very first step. Region 0 is told 0 although the pointer is
    // elsewhere, because mouse-over listeners hear the state in each step and not just on a
    // change. "released" is absent since the pointer never goes up.
    const std::vector<std::string> want = {"pressed", "timer", "scene update", "region 0", "actor 3", "actor update"};
    EXPECT_EQ(order, want);
}

TEST_F(EngineTest, TimersRunInTheStepTheirDelayGives) {
    std::vector<std::pair<std::string, long long>> ran;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addWhenUpdatedListener(nullptr, [&, &s = s](double) {
            // The timers are made once, from inside step 3, so the steps expected below are
            // counted from 3 and not from the start of the scene.
            if (s.engine().stepCount() != 3) return;
            s.runLater(4000, [&] { ran.push_back({"a", s.engine().stepCount()}); });
            s.runLater(4000, [&] { ran.push_back({"b", s.engine().stepCount()}); });
            s.runLater(333.3, [&] { ran.push_back({"c", s.engine().stepCount()}); });
        });
    });
    (void)e;
    steps(500);
    ASSERT_EQ(ran.size(), 3u);
    // 333.3 ms is 33.33 steps and rounds up to 34, so a timer never fires early. It was made last
    // but runs first, as due time comes before order of creation.
    EXPECT_EQ(ran[0], (std::pair<std::string, long long>{"c", 3 + 34}));
    EXPECT_EQ(ran[1], (std::pair<std::string, long long>{"a", 3 + 400}));
    // "a" and "b" are due in the same step, and such ties run in the order the timers were made.
    EXPECT_EQ(ran[2], (std::pair<std::string, long long>{"b", 3 + 400}));
}

TEST_F(EngineTest, PeriodicTimersAndTheirEnd) {
    int ticks = 0;
    start(1, [&](ProgSheet& s) {
        // Without the scene check, setting the sheet up again for scene 2 would make a second
        // timer, and its ticks would hide whether the first one was dropped.
        if (s.getCurrentScene() == 1) s.runPeriodically(100, [&] { ++ticks; });
    });
    steps(1000);
    // 1000 steps are 10000 ms, which holds 100 periods of 100 ms.
    EXPECT_EQ(ticks, 100);
    engine_->switchNow(2);  // dropped with the scene
    steps(500);
    EXPECT_EQ(ticks, 100);
}

TEST_F(EngineTest, FrameLoopCapsElapsedTime) {
    auto& e = start(1);
    e.frame(1000);  // a long stall counts as 200 ms
    EXPECT_EQ(e.stepCount(), 20);
    // Each of these frames lasts about 15.38 ms. The first runs one step and carries 5.38 ms over,
    // and the second then has 20.77 ms and runs two, giving 20 + 1 + 2 = 23. Dropping the
    // remainder would give 22.
    e.frame(1000.0 / 65);
    e.frame(1000.0 / 65);
    EXPECT_EQ(e.stepCount(), 23);
}

// ---------------------------------------------------------------- switches

TEST_F(EngineTest, FadeBlocksRequestsUntilItEnds) {
    auto& e = start(1);
    e.switchScene(2, createFadeOut(1), createFadeIn(1));
    e.switchScene(3, createFadeOut(0), createFadeIn(0));  // ignored: a fade runs
    steps(50);
    EXPECT_EQ(e.currentSceneId(), 1);  // still fading out; the old scene keeps stepping
    // 101 steps in all, one more than the 100 of the one-second fade-out, so the switch has taken
    // place.
    steps(51);
    EXPECT_EQ(e.currentSceneId(), 2);
    e.switchScene(3, createFadeOut(0), createFadeIn(0));  // ignored during the fade-in
    steps(2);
    EXPECT_EQ(e.currentSceneId(), 2);
    // Together with the two steps above this outlasts the one-second fade-in, so the next request
    // is accepted.
    steps(100);
    e.switchScene(3, createFadeOut(0), createFadeIn(0));
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 3);
}

TEST_F(EngineTest, LastInstantRequestOfTheFrameWinsAndLaterWritesReachTheNextScene) {
    auto& e = start(1, [](ProgSheet& s) {
        s.addMousePressedListener([&s] {
            s.switchScene(2, createFadeOut(0), createFadeIn(0));
            s.switchScene(3, createFadeOut(0), createFadeIn(0));
            // Written after both requests, yet found in scene 3 below: a request is only noted
            // here, and the rest of the listener still runs in the old scene.
            s.setGameAttribute("Come from left", Value(true));
        });
    });
    e.input().pointerDown(400, 300);
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 1);  // requests take effect at the next frame
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 3);
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("Come from left"), 1));
    e.switchScene(999, createFadeOut(0), createFadeIn(0));  // no such scene: logged, no-op
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 3);
    EXPECT_TRUE(Log::contains("no such scene"));
    EXPECT_FALSE(e.idForScene("scene 1").has_value());  // names match exactly
    EXPECT_EQ(e.idForScene("Scene 1"), 1);
}

TEST_F(EngineTest, SwitchDropsTheOldSceneButKeepsAttributesControlsAndChannels) {
    int oldTicks = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        // The sheet can be set up for the new scene too, so the check limits the count to the
        // listener of scene 1.
        if (s.getCurrentScene() == 1) s.addWhenUpdatedListener(nullptr, [&](double) { ++oldTicks; });
    });
    e.setGameAttribute("hit", Value(1));
    e.input().simulateKeyPress("left");
    e.loopSoundOnChannel(e.getSound(8), 6);
    // Both scenes have an actor 10. Keeping this pointer lets the test see that the old one is
    // dead and that the same number now leads to another object.
    auto old = e.getActor(10);
    e.switchScene(2, createFadeOut(0), createFadeIn(0));
    steps(2);
    // Counted after the switch, so any later growth could come only from a listener that outlived
    // its scene.
    int before = oldTicks;
    steps(10);
    EXPECT_EQ(oldTicks, before);
    EXPECT_FALSE(old->isAlive());
    EXPECT_NE(e.getActor(10), old);
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("hit"), 1));
    EXPECT_TRUE(e.input().isKeyDown("left"));
    // Stops the test here if the channel is empty, because the next line reads through the sound
    // pointer.
    ASSERT_TRUE(e.channels().channel(6).sound);
    EXPECT_EQ(e.channels().channel(6).sound->id, 8);
}

// ---------------------------------------------------------------- mouse states

TEST_F(EngineTest, ActorMouseStates) {
    std::vector<int> states;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addMouseOverActorListener(s.getActor(10), [&](int st) { states.push_back(st); });
    });
    struct Case {
        const char* what;
        std::function<void()> input;
        int want;
    };
    // The rows share one engine and run in order, one step each, so every row starts from the
    // pointer state the row before left. "held" and "over again" send no input and show how a
    // press or a release settles one step later. Moving or adding a row changes what the following
    // ones should see.
    const Case cases[] = {
        {"away", [&] { e.input().pointerMove(400, 300); }, 0},
        {"over", [&] { e.input().pointerMove(105, 105); }, 2},
        {"press", [&] { e.input().pointerDown(105, 105); }, 3},
        {"held", [] {}, 4},
        {"release", [&] { e.input().pointerUp(105, 105); }, 5},
        {"over again", [] {}, 2},
        {"slide off", [&] { e.input().pointerMove(400, 300); }, -1},
        {"gone", [] {}, 0},
        {"press and release before one step", [&] { e.input().pointerDown(105, 105); e.input().pointerUp(105, 105); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        states.clear();
        c.input();
        steps(1);
        // One step must give exactly one report, and the next line needs the element to exist.
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0], c.want);
    }
}

TEST_F(EngineTest, RegionFirstPressOnlyEntersIt) {
    std::vector<int> states;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addMouseOverActorListener(s.getRegion(0), [&](int st) { states.push_back(st); });
    });
    e.input().pointerDown(10, 10);  // a finger lands on a region the pointer was not over
    steps(1);
    e.input().pointerUp(10, 10);
    steps(1);
    e.input().pointerDown(10, 10);
    steps(1);
    // The first press reports 1 where an actor would report 3 at once. After the release reports
    // 5, the pointer already rests on the region, so the second press does report 3.
    EXPECT_EQ(states, (std::vector<int>{1, 5, 3}));
}

// ---------------------------------------------------------------- listeners and messages

TEST_F(EngineTest, EnabledCheckGatesWhatInitRegisteredOnly) {
    int inInit = 0, inBody = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addWhenUpdatedListener(nullptr, [&](double) { ++inInit; });
        s.addMousePressedListener([&s, &inBody] { s.runLater(10, [&inBody] { ++inBody; }); });
    });
    // This behavior carries the sheet's enabled flag, which the steps below switch off and on
    // again.
    auto sheet = e.sceneBehavior(sheet_);
    ASSERT_TRUE(sheet);
    steps(3);
    EXPECT_EQ(inInit, 3);
    e.input().pointerDown(400, 300);
    steps(1);  // the press starts a timer inside a body
    sheet->enabled = false;
    steps(3);
    // Three steps plus the step of the press make 4, and the three disabled steps add nothing.
    EXPECT_EQ(inInit, 4);
    EXPECT_EQ(inBody, 1);  // a timer made inside a body still fires
    sheet->enabled = true;
    steps(1);
    // The listener was skipped and not removed, so it counts again from the first enabled step.
    EXPECT_EQ(inInit, 5);
}

TEST_F(EngineTest, ListenersRunInRegistrationOrderAndErrorsDoNotStopTheRest) {
    std::vector<int> order;
    auto& e = start(1, [&](ProgSheet& s) {
        auto a = s.getActor(10);
        s.addWhenCreatedListener(a, [&] { order.push_back(1); });
        s.addWhenCreatedListener(a, [&] { throw ScriptError("Invalid Cast"); });
        s.addWhenCreatedListener(a, [&] { order.push_back(3); });
        s.addWhenCreatedListener(s.getActor(99), [&] { order.push_back(99); });  // the layout lacks 99
    });
    (void)e;
    // No step is needed: the created listeners have already run by the time start returns. The
    // throwing one in the middle costs its own call but not the one after it.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(Log::contains("Invalid Cast"));
    EXPECT_TRUE(Log::contains("has no actor 99"));
}

TEST_F(EngineTest, MessageRoute) {
    auto& e = start(1);
    auto args = Value::newList({Value(2)});
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Get", Value()).numeric(), 5);  // data value applied
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Add", args).numeric(), 7);
    // Text arguments go through the same leading-number rule as other values, so 7 + 12 = 19.
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Add", Value::newList({Value("12abc")})).numeric(), 19);
    EXPECT_TRUE(e.sayToScene("Counter", "_customBlock_Add", Value()).isNull());  // needs a list
    EXPECT_TRUE(e.sayToScene("Counter", "_customBlock_Nope", Value()).isNull());
    EXPECT_TRUE(e.sayToScene("Missing", "_customBlock_Get", Value()).isNull());
    e.sceneBehavior("Counter")->enabled = false;
    // A disabled behavior answers null, the same as an unknown block or behavior, so a caller
    // cannot tell these cases apart by the result.
    EXPECT_TRUE(e.sayToScene("Counter", "_customBlock_Add", args).isNull());
    e.sceneBehavior("Counter")->enabled = true;
    // Still 19, so none of the calls that answered null changed the count.
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Get", Value()).numeric(), 19);
}

TEST_F(EngineTest, AttributeWritesByFieldName) {
    auto& e = start(1);
    auto s = std::dynamic_pointer_cast<Counter>(e.sceneBehavior("Counter")->script);
    ASSERT_TRUE(s);
    // The value is converted to the field's own type: "4.5x" becomes 4.5, an unset value becomes
    // 0, and the number 3 becomes the text "3" in the string field below.
    EXPECT_TRUE(s->setAttribute("_Count", Value("4.5x")));
    EXPECT_EQ(s->count, 4.5);
    EXPECT_TRUE(s->setAttribute("_Count", Value()));
    EXPECT_EQ(s->count, 0);
    EXPECT_TRUE(s->setAttribute("_Name", Value(3)));
    EXPECT_EQ(s->name, "3");
    EXPECT_FALSE(s->setAttribute("wrapper", Value(1)));  // not a declared attribute
    EXPECT_EQ(s->toInternalName("Count"), "_Count");
    // A name without a mapping comes back as it is, not as an error or an empty string.
    EXPECT_EQ(s->toInternalName("Unmapped"), "Unmapped");
}

// ---------------------------------------------------------------- actors

TEST_F(EngineTest, RecycledAndCreatedActors) {
    auto& e = start(1);
    auto a = e.getActor(10);
    e.recycleActor(a);
    e.recycleActor(a);  // a second time changes nothing
    EXPECT_FALSE(a->isAlive());
    EXPECT_EQ(e.getActor(10), a);  // still reachable by number
    auto c = e.createRecycledActor(e.getActorType(1), 5, 6, Layer::Front);
    ASSERT_TRUE(c);
    EXPECT_EQ(e.getLastCreatedActor(), c);
    // Created actors start at full scale and at the position given, whatever was recycled before
    // them.
    EXPECT_EQ(c->getScaleX(), 1);
    EXPECT_EQ(c->getX(), 5);
    // An unknown type gives no actor, so callers have to check the pointer before they use it.
    EXPECT_FALSE(e.createRecycledActor(e.getActorType(404), 0, 0, Layer::Front));
    c->setX(std::nan(""));  // refused
    EXPECT_EQ(c->getX(), 5);
    c->setAnimation("no such animation");
    // An unknown animation name leaves the current animation in place.
    EXPECT_EQ(c->getAnimation(), "Animation 0");
    c->setAnimation("Animation 1");
    EXPECT_EQ(c->getAnimation(), "Animation 1");
}

TEST_F(EngineTest, SimpleVelocityAndTweens) {
    auto& e = start(1);
    auto a = e.getActor(10);
    a->setXVelocity(30);  // 30 units cross the 480-pixel stage in 1.6 s
    steps(100);
    // At 300 pixels a second, the second that 100 steps make takes the actor from 100 to 400.
    EXPECT_NEAR(a->getX(), 100 + 300, 1e-6);
    a->setXVelocity(0);
    a->growTo(0, 0, 1.0, Linear::easeNone);
    steps(25);
    // A quarter of a linear one-second tween from 1 to 0 leaves 0.75.
    EXPECT_NEAR(a->getScaleX(), 0.75, 1e-9);
    steps(75);
    EXPECT_EQ(a->getScaleX(), 0);
    a->moveBy(-600, 118, 0.7, Linear::easeNone);
    // Read after moveBy but before any step, so these are still the starting coordinates.
    double x0 = a->getX(), y0 = a->getY();
    // The tween needs 70 steps. The ten extra ones show that it stops on its target and does not
    // run past it.
    steps(80);
    EXPECT_NEAR(a->getX(), x0 - 600, 1e-9);
    EXPECT_NEAR(a->getY(), y0 + 118, 1e-9);
    a->growTo(2, 2, 0, Linear::easeNone);  // zero duration completes at once
    EXPECT_EQ(a->getScaleX(), 2);
}

TEST_F(EngineTest, CameraFollowClampsAndAnchoredActorsKeepTheirScreenPlace) {
    auto& e = start(2);  // 960 wide
    auto a = e.getActor(11);
    auto hud = e.getActor(10);
    hud->anchorToScreen();
    a->setX(900);
    e.cameraFollow(a);
    // Centring a 20-pixel-wide actor on a 480-pixel stage would give 900 + 10 - 240 = 670, but the
    // scene leaves room for 960 - 480 = 480 at most.
    EXPECT_EQ(e.screenX(), 480);  // clamped to the scene's right edge
    EXPECT_EQ(hud->getScreenX(), 100);
    a->setX(500);
    e.cameraFollow(a);
    EXPECT_EQ(e.screenX(), 500 + 10 - 240);
    EXPECT_EQ(hud->getScreenX(), 100);
    a->setX(0);
    e.cameraFollow(a);
    // Here centring would give 0 + 10 - 240 = -230, and the left edge holds it at 0.
    EXPECT_EQ(e.screenX(), 0);
}

TEST_F(EngineTest, OffScreenActorsAreNotSimulatedUnlessMarked) {
    int updates = 0;
    auto& e = start(1, [&](ProgSheet& s) { s.addWhenUpdatedListener(s.getActor(11), [&](double) { ++updates; }); });
    auto a = e.getActor(11);
    a->setX(1000);
    steps(5);
    EXPECT_EQ(updates, 0);
    a->makeAlwaysSimulate();
    steps(5);
    EXPECT_EQ(updates, 5);
    // The mark is taken off again, so the five further updates can be due only to the anchoring.
    a->makeAlwaysSimulate(false);
    a->anchorToScreen();
    steps(5);
    EXPECT_EQ(updates, 10);
}

TEST_F(EngineTest, PauseHoldsPausableActorsAndTimers) {
    int timer = 0, pausableUpdates = 0;
    std::vector<bool> told;
    auto& e = start(1, [&](ProgSheet& s) {
        s.runLater(100, [&] { ++timer; });
        s.addWhenUpdatedListener(s.getActor(12), [&](double) { ++pausableUpdates; });
        s.addPauseListener([&](bool p) { told.push_back(p); });
    });
    e.pause();
    EXPECT_TRUE(e.isPaused());
    // Five times the timer's delay passes while paused, enough for it to fire if paused steps
    // counted.
    steps(50);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(pausableUpdates, 0);
    e.unpause();
    // Ten steps are the full 100 ms, so the timer's delay starts from where the pause held it.
    steps(10);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(pausableUpdates, 10);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(EngineTest, RegionEntry) {
    std::vector<int> entered;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addActorEntersRegionListener(s.getRegion(0), [&](ActorPtr a) { entered.push_back(a->number()); });
    });
    steps(1);
    EXPECT_TRUE(entered.empty());
    e.getActor(10)->setX(20);  // moved in by setX
    e.getActor(10)->setY(20);
    // Entry is noticed by a step, not by setX itself, so the list would still be empty just before
    // this line.
    steps(1);
    EXPECT_EQ(entered, (std::vector<int>{10}));
    steps(5);
    EXPECT_EQ(entered.size(), 1u);  // once, while it stays inside
    e.getRegion(0)->setLocation(5000, 0);  // disabled by moving it away
    e.getActor(11)->setLocation(5010, 10);
    steps(1);
    // The region goes on reporting entries at its new place, far outside the stage. Moving it away
    // from actor 10 adds no entry for that actor.
    EXPECT_EQ(entered, (std::vector<int>{10, 11}));
}

// ---------------------------------------------------------------- input controls

TEST_F(EngineTest, SimulatedControls) {
    auto& e = start(1);
    e.input().simulateKeyPress("left");
    e.input().simulateKeyPress("left");  // idempotent while held
    EXPECT_TRUE(e.input().isKeyDown("left"));
    e.input().simulateKeyRelease("right");  // releasing a control that is not held changes nothing
    // One release ends the control although it was pressed twice: presses are not counted.
    e.input().simulateKeyRelease("left");
    EXPECT_FALSE(e.input().isKeyDown("left"));
    EXPECT_FALSE(e.input().isKeyDown("no such control"));
    e.input().keyDown(39);  // a real key drives the same control
    EXPECT_TRUE(e.input().isKeyDown("right"));
}

// ---------------------------------------------------------------- sound channels

TEST_F(EngineTest, Channels) {
    auto& e = start(1);
    auto& ch = e.channels();
    auto s = e.getSound(7);
    e.playSound(s);
    e.playSound(s);  // overlaps on the next free channel
    EXPECT_EQ(ch.channel(0).sound, s);
    EXPECT_EQ(ch.channel(1).sound, s);
    steps(60);  // the one-shots end and free their channels
    EXPECT_FALSE(ch.channel(0).sound);
    // Loops do not end by themselves, so this keeps all channels taken and the next playSound
    // finds none.
    for (int i = 0; i < Channels::kCount; ++i) e.loopSoundOnChannel(e.getSound(8), i);
    e.playSound(s);
    EXPECT_TRUE(Log::contains("No channels available to play sound"));
    ch.fadeOut(6, 2);
    steps(100);
    // One second of a two-second fade from 1 leaves 0.5.
    EXPECT_NEAR(ch.channel(6).level, 0.5, 1e-9);
    e.loopSoundOnChannel(e.getSound(8), 6);  // a new loop ends the fade
    // Had the fade gone on, the level would be 0 after this second.
    steps(100);
    EXPECT_EQ(ch.channel(6).level, 1);
    ch.setVolume(0.25, 6);
    e.loopSoundOnChannel(e.getSound(8), 6);
    // A new loop starts at the volume set for the channel, not at 1, so the setting outlasts the
    // sound that was playing.
    EXPECT_EQ(ch.channel(6).level, 0.25);
    ch.fadeIn(6, 1);
    steps(100);
    EXPECT_EQ(ch.channel(6).level, 1);  // a fade-in goes to 1
    ch.stop(40);
    EXPECT_TRUE(Log::contains("outside 0 to 31"));
    e.loopSoundOnChannel(nullptr, 3);  // no sound: only stops the channel
    EXPECT_FALSE(ch.channel(3).sound);
    ch.stopAll();
    for (int i = 0; i < Channels::kCount; ++i) EXPECT_FALSE(ch.channel(i).sound);
}

// ---------------------------------------------------------------- saves through the engine

TEST_F(EngineTest, SaveAndLoadRoundTrip) {
    auto& e = start(1);
    e.setGameAttribute("where am i", Value("Scene 1"));
    e.setGameAttribute("INTERNALGLOBALSCORE", Value(4.0));
    e.setGameAttribute("Got Map", Value(true));
    bool saved = false;
    e.saveGame("mySave", [&](bool ok) { saved = ok; });
    // The callback has run by the time saveGame returns, so no step is needed. Loading works the
    // same way below.
    EXPECT_TRUE(saved);
    e.setGameAttribute("where am i", Value("elsewhere"));
    e.setGameAttribute("later", Value(1));
    bool loaded = false;
    e.loadGame("mySave", [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(e.getGameAttribute("where am i").text(), "Scene 1");
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("INTERNALGLOBALSCORE"), 4));
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("Got Map"), 1));
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("later"), 1));  // not in the slot: keeps its value
    // Starts as true so that false proves the callback was called and reported the failure.
    bool missing = true;
    e.loadGame("noSuchSlot", [&](bool ok) { missing = ok; });
    EXPECT_FALSE(missing);
}

// A test driver's watch sees each save written and each exception caught at the script
// boundary, once it has been logged; cleared, it sees nothing more.
TEST_F(EngineTest, TheWatchSeesSavesAndScriptFaults) {
    std::vector<std::string> faults, saves;
    // The watch belongs to the class and not to one engine, and it holds references to this test's
    // locals, so it has to be cleared before they go out of scope.
    Engine::setWatch({[&](const std::string& text) {
                          EXPECT_TRUE(Log::contains(text));
                          faults.push_back(text);
                      },
                      [&](const std::string& slot, const AttrMap& attrs) {
                          saves.push_back(slot + ": " + attrs.at("where am i").text());
                      }});
    auto& e = start(1, [](ProgSheet& s) {
        s.addMousePressedListener([] { throw ScriptError("Invalid Cast"); });
        s.addMousePressedListener([] { throw std::out_of_range("no such item"); });
    });
    e.setGameAttribute("where am i", Value("Scene 1"));
    e.saveGame("mySave", nullptr);
    tapAt(300, 300);
    e.sayToScene("Counter", "_customBlock_Add", Value());  // a block's own error
    // The save and the tap are repeated after this with no watch set, and the lists below must not
    // grow.
    Engine::setWatch({});
    e.saveGame("mySave", nullptr);
    tapAt(300, 300);
    EXPECT_EQ(saves, std::vector<std::string>{"mySave: Scene 1"});
    // A ScriptError is reported with its bare text, another exception gets "Script error: " in
    // front, and an error inside a block gets the block's name.
    EXPECT_EQ(faults, (std::vector<std::string>{"Invalid Cast", "Script error: no such item",
                                                "_customBlock_Add: no argument list"}));
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST_F(EngineTest, RecordedDrawing) {
    auto& e = start(2, [](ProgSheet& s) {
        s.addWhenDrawingListener([](G& g, double, double) { g.drawString("005", 10.7, 20.2); });
    });
    e.getActor(10)->anchorToScreen();
    e.getActor(11)->setX(600);
    e.cameraFollow(e.getActor(11));  // scrolls the wide scene
    e.switchScene(1, createFadeOut(1), createFadeIn(0));
    steps(50);
    const DrawList& f = e.lastFrame();
    ASSERT_GE(f.size(), 5u);
    // layered actors first, then the screen layer, then the scene's drawing, then the fade
    std::vector<std::string> kinds;
    for (const auto& op : f) kinds.push_back(op.kind == DrawOp::Kind::Image ? op.label : op.kind == DrawOp::Kind::Text ? "text:" + op.text : "fade");
    EXPECT_EQ(kinds.back(), "fade");
    // Half of the one-second fade-out has passed. The tolerance lets the alpha be off by one step,
    // which is 0.01.
    EXPECT_NEAR(f.back().alpha, 0.5, 0.011);
    EXPECT_EQ(f[f.size() - 2].text, "005");
    EXPECT_EQ(f[f.size() - 2].x, 10);  // cut to whole pixels
    // Counted from the end: fade, text, then the screen layer. The anchored actor stays at 100
    // although the camera has scrolled.
    EXPECT_EQ(f[f.size() - 3].x, 100);  // the anchored actor, in screen pixels
    const auto& walker = f[0];  // actor 11, the first of the layout's layered actors
    EXPECT_EQ(walker.path, "graphics/1x/sprite-1-0.png");
    // An actor that is not anchored is drawn at its scene position less the camera's left edge.
    EXPECT_EQ(walker.x, 600 - e.screenX());
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST_F(EngineTest, TheFrameIsDrawnOnlyWhenAskedForAndShowsTheLastFrame) {
    int drawn = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addWhenDrawingListener([&](G& g, double, double) {
            ++drawn;
            g.drawString("frame", 0, 0);
        });
    });
    EXPECT_TRUE(e.lastFrame().empty());  // no frame yet
    steps(20);
    // The early look above ran no listener either, since there was no frame to draw yet.
    EXPECT_EQ(drawn, 0);  // nobody looked: the listeners never ran
    e.getActor(10)->setX(150);
    steps(1);
    const DrawList& f = e.lastFrame();
    EXPECT_EQ(drawn, 1);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.front().x, 150);  // the actor where the last frame left it
    EXPECT_EQ(f.back().text, "frame");
    e.lastFrame();
    EXPECT_EQ(e.lastFrame().size(), f.size());
    EXPECT_EQ(drawn, 1);  // one frame, drawn once however often it is read
    steps(1);
    e.lastFrame();
    // A step makes the kept drawing stale, and the next look draws it again.
    EXPECT_EQ(drawn, 2);
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST_F(EngineTest, ZoomedViewIsStretchedOverTheStageAndTheWatchSeesTheSceneEnd) {
    auto& e = start(1);
    std::vector<int> ended;
    // Called while the old scene is still the current one but its actors are already dead, so
    // ended receives 1 and not 2.
    Engine::setWatch({{}, {}, [&](const Engine& e) {
                          for (const auto& a : e.actors()) EXPECT_FALSE(a->isAlive());
                          ended.push_back(e.currentSceneId());
                      }});
    e.setZoom(2);
    e.setScreenSize(240, 160);
    e.camera().x = 120;  // the view's top-left at the scene's origin
    e.camera().y = 80;
    steps(1);
    const auto& op = e.lastFrame().front();  // actor 10 at (100, 100), 20 wide
    // The view is 240 pixels wide and doubled to fill the stage, so x becomes 100 * 2 = 200 and
    // the width 20 * 2 = 40.
    EXPECT_EQ(op.x, 200);
    EXPECT_EQ(op.w, 40);
    e.switchNow(2);
    // Cleared before the checks because the callback refers to ended, which is local to this test.
    Engine::setWatch({});
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(e.zoom(), 1);  // a new scene starts unzoomed
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

// Tap regions are drawn as hints (outlined, labelled) so placeholder scenes show where to tap.
TEST_F(EngineTest, TapRegionsAreDrawnAsHints) {
    // Looks up engine_ on each call and keeps no reference to the engine, so it stays right after
    // the second start below.
    auto countHints = [this] {
        int n = 0;
        for (const auto& op : engine_->lastFrame())
            if (op.kind == DrawOp::Kind::Hint) {
                ++n;
                EXPECT_EQ(op.label, "Door");
            }
        return n;
    };
    start(1);
    steps(1);
    EXPECT_EQ(countHints(), 0);  // nothing listens to it: not a tap region
    // An empty listener is enough: what makes the region a tap region is that something listens,
    // not what it does.
    start(1, [](ProgSheet& s) { s.addMouseOverActorListener(s.getRegion(0), [](int) {}); });
    steps(1);
    EXPECT_EQ(countHints(), 1);
    engine_->getRegion(0)->setLocation(5000, 0);  // moved away: nothing to show
    steps(1);
    EXPECT_EQ(countHints(), 0);
}

}  // namespace
}  // namespace mw::test
