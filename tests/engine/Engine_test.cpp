/*
 * Drives a whole engine through the fixture and checks what scripts get to see: listener order,
 * mouse states, messages, actors, camera, pause, regions, saves and faults. The usual path is that
 * start() runs the sheet's init, whose listeners write into locals of the test by reference; the
 * test then changes input or actors, advances 10 ms steps, and compares what was written. Input
 * set between steps reaches listeners only when a step runs, whereas calls such as saveGame,
 * sayToScene and cameraFollow are checked straight after they return. The init runs again for a
 * later scene, because the fixture gives all its scenes the same sheet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

// ---------------------------------------------------------------- the step

TEST_F(EngineTest, StepOrder) {
    std::vector<std::string> order;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addMousePressedListener([&] { order.push_back("pressed"); });
        s.addMouseReleasedListener([&] { order.push_back("released"); });
        // Due after 10 ms, which is exactly one step, so it fires within the single step this test
        // runs.
        s.runLater(10, [&] { order.push_back("timer"); });
        s.addWhenUpdatedListener(nullptr, [&](double) { order.push_back("scene update"); });
        s.addMouseOverActorListener(s.getRegion(0), [&](int st) { order.push_back("region " + std::to_string(st)); });
        s.addMouseOverActorListener(s.getActor(10), [&](int st) { order.push_back("actor " + std::to_string(st)); });
        s.addWhenUpdatedListener(s.getActor(10), [&](double) { order.push_back("actor update"); });
    });
    // The pointer stays down, so "released" must not show up in the list, and the region still
    // reports its state, 0, although the pointer is elsewhere.
    e.input().pointerDown(105, 105);  // on actor 10, outside region 0
    steps(1);
    const std::vector<std::string> want = {"pressed", "timer", "scene update", "region 0", "actor 3", "actor update"};
    EXPECT_EQ(order, want);
}

TEST_F(EngineTest, FrameLoopCapsElapsedTime) {
    auto& e = start(1);
    e.frame(1000);  // a long stall counts as 200 ms
    EXPECT_EQ(e.stepCount(), 20);
    e.frame(1000.0 / 65);
    e.frame(1000.0 / 65);
    EXPECT_EQ(e.stepCount(), 23);
}

// ---------------------------------------------------------------- switches

TEST_F(EngineTest, SwitchDropsTheOldSceneButKeepsAttributesControlsAndChannels) {
    int oldTicks = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        // The sheet's init runs for scene 2 as well, so without this check the new scene would
        // register a counter of its own and oldTicks would go on rising.
        if (s.getCurrentScene() == 1) s.addWhenUpdatedListener(nullptr, [&](double) { ++oldTicks; });
    });
    e.setGameAttribute("hit", Value(1));
    e.input().simulateKeyPress("left");
    e.loopSoundOnChannel(e.getSound(8), 6);
    // Holding the pointer keeps the old actor object around after the switch, so it can be asked
    // whether it is alive and compared with scene 2's own actor 10.
    auto old = e.getActor(10);
    e.switchScene(2, createFadeOut(0), createFadeIn(0));
    steps(2);
    // Read only after two steps, since scene 1 may still tick while the switch is under way; from
    // here on the count must stand still.
    int before = oldTicks;
    steps(10);
    EXPECT_EQ(oldTicks, before);
    EXPECT_FALSE(old->isAlive());
    EXPECT_NE(e.getActor(10), old);
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("hit"), 1));
    EXPECT_TRUE(e.input().isKeyDown("left"));
    // An ASSERT, because the next line dereferences the sound and would crash on an empty channel.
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
    // The order of the cases matters, as each starts from the pointer state the one before left
    // behind: "held" is 4 only because "press" came first. Leaving the actor gives -1 for one
    // step, then 0. In the last case the press and release fall between two steps, so the listener
    // gets a single 5 and never a 3.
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
        // The listener is called exactly once a step, even when nothing has changed.
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0], c.want);
    }
}

// The first press gives 1 (entered) instead of 3, the release gives 5, and the second press gives
// 3 because the pointer is over the region by then. Actors differ: in StepOrder a press with no
// move before it gives actor 10 a 3 at once.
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
    EXPECT_EQ(states, (std::vector<int>{1, 5, 3}));
}

// ---------------------------------------------------------------- listeners and messages

TEST_F(EngineTest, ListenersRunInRegistrationOrderAndErrorsDoNotStopTheRest) {
    std::vector<int> order;
    auto& e = start(1, [&](ProgSheet& s) {
        auto a = s.getActor(10);
        s.addWhenCreatedListener(a, [&] { order.push_back(1); });
        s.addWhenCreatedListener(a, [&] { throw ScriptError("Invalid Cast"); });
        s.addWhenCreatedListener(a, [&] { order.push_back(3); });
        // Asking for a missing actor logs a report but does not end the init, and a listener put
        // on the result never runs.
        s.addWhenCreatedListener(s.getActor(99), [&] { order.push_back(99); });  // the layout lacks 99
    });
    (void)e;
    // No step has run: the created listeners are called before start() returns.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(Log::contains("Invalid Cast"));
    EXPECT_TRUE(Log::contains("has no actor 99"));
}

// The count is followed through the calls: the scene's "5" replaces the default 0, adding 2 gives
// 7, and the text "12abc" counts as 12, which gives 19. Calls that fail answer null.
TEST_F(EngineTest, MessageRoute) {
    auto& e = start(1);
    auto args = Value::newList({Value(2)});
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Get", Value()).numeric(), 5);  // data value applied
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Add", args).numeric(), 7);
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Add", Value::newList({Value("12abc")})).numeric(), 19);
    EXPECT_TRUE(e.sayToScene("Counter", "_customBlock_Add", Value()).isNull());  // needs a list
    EXPECT_TRUE(e.sayToScene("Counter", "_customBlock_Nope", Value()).isNull());
    EXPECT_TRUE(e.sayToScene("Missing", "_customBlock_Get", Value()).isNull());
    e.sceneBehavior("Counter")->enabled = false;
    EXPECT_TRUE(e.sayToScene("Counter", "_customBlock_Add", args).isNull());
    e.sceneBehavior("Counter")->enabled = true;
    // Still 19, so neither the call without a list nor the one to the disabled behaviour added
    // anything.
    EXPECT_EQ(e.sayToScene("Counter", "_customBlock_Get", Value()).numeric(), 19);
}

// ---------------------------------------------------------------- actors

TEST_F(EngineTest, RecycledAndCreatedActors) {
    auto& e = start(1);
    auto a = e.getActor(10);
    e.recycleActor(a);
    e.recycleActor(a);  // a second time changes nothing
    EXPECT_FALSE(a->isAlive());
    // Numbers keep answering the recycled actor, so a caller has to check isAlive() and not just
    // that it got an actor.
    EXPECT_EQ(e.getActor(10), a);  // still reachable by number
    auto c = e.createRecycledActor(e.getActorType(1), 5, 6, Layer::Front);
    ASSERT_TRUE(c);
    EXPECT_EQ(e.getLastCreatedActor(), c);
    EXPECT_EQ(c->getScaleX(), 1);
    EXPECT_EQ(c->getX(), 5);
    // The fixture has types 1 to 3 only; an unknown type gives a null actor and not an exception.
    EXPECT_FALSE(e.createRecycledActor(e.getActorType(404), 0, 0, Layer::Front));
    c->setX(std::nan(""));  // refused
    EXPECT_EQ(c->getX(), 5);
    c->setAnimation("no such animation");
    EXPECT_EQ(c->getAnimation(), "Animation 0");
    c->setAnimation("Animation 1");
    EXPECT_EQ(c->getAnimation(), "Animation 1");
}

// A velocity of 1 moves an actor 10 units a second, so 30 over 100 steps (one second) adds 300.
// Growing evenly from 1 to 0 in one second leaves 0.75 after 25 steps.
TEST_F(EngineTest, SimpleVelocityAndTweens) {
    auto& e = start(1);
    auto a = e.getActor(10);
    a->setXVelocity(30);  // 30 units cross the 480-pixel stage in 1.6 s
    steps(100);
    EXPECT_NEAR(a->getX(), 100 + 300, 1e-6);
    // Stopped first, or the velocity would add to the moveBy distance measured below.
    a->setXVelocity(0);
    a->growTo(0, 0, 1.0, Linear::easeNone);
    steps(25);
    EXPECT_NEAR(a->getScaleX(), 0.75, 1e-9);
    steps(75);
    EXPECT_EQ(a->getScaleX(), 0);
    a->moveBy(-600, 118, 0.7, Linear::easeNone);
    double x0 = a->getX(), y0 = a->getY();
    // The move lasts 70 steps; the ten extra show that it stops at its target and does not
    // overshoot. It ends at x -200, left of the stage.
    steps(80);
    EXPECT_NEAR(a->getX(), x0 - 600, 1e-9);
    EXPECT_NEAR(a->getY(), y0 + 118, 1e-9);
    a->growTo(2, 2, 0, Linear::easeNone);  // zero duration completes at once
    EXPECT_EQ(a->getScaleX(), 2);
}

// The camera centres on the actor and then keeps the 480-pixel view inside the scene. At x 900 the
// left edge would be 900 + 10 - 240 = 670, but 960 - 480 = 480 is the furthest it can go; at x 0
// it would be -230 and becomes 0.
TEST_F(EngineTest, CameraFollowClampsAndAnchoredActorsKeepTheirScreenPlace) {
    auto& e = start(2);  // 960 wide
    auto a = e.getActor(11);
    auto hud = e.getActor(10);
    hud->anchorToScreen();
    a->setX(900);
    e.cameraFollow(a);
    EXPECT_EQ(e.screenX(), 480);  // clamped to the scene's right edge
    EXPECT_EQ(hud->getScreenX(), 100);
    a->setX(500);
    e.cameraFollow(a);
    // 10 is half the actor's width and 240 half the view's, giving 270, which lies within the
    // limits and is not clamped.
    EXPECT_EQ(e.screenX(), 500 + 10 - 240);
    EXPECT_EQ(hud->getScreenX(), 100);
    a->setX(0);
    e.cameraFollow(a);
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
    // Switched off again so that the next five updates can come only from the anchoring.
    a->makeAlwaysSimulate(false);
    a->anchorToScreen();
    steps(5);
    EXPECT_EQ(updates, 10);
}

// The pause lasts 500 ms, five times the timer's delay, yet none of it counts: after unpausing the
// timer still needs its full 100 ms, which the ten steps supply. Actor 12 is the one of the
// pausable type.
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
    steps(50);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(pausableUpdates, 0);
    e.unpause();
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
    // A step with both actors outside gives the region a first look, so the later entry is a real
    // change from outside to inside.
    steps(1);
    EXPECT_TRUE(entered.empty());
    e.getActor(10)->setX(20);  // moved in by setX
    e.getActor(10)->setY(20);
    steps(1);
    EXPECT_EQ(entered, (std::vector<int>{10}));
    steps(5);
    EXPECT_EQ(entered.size(), 1u);  // once, while it stays inside
    e.getRegion(0)->setLocation(5000, 0);  // disabled by moving it away
    e.getActor(11)->setLocation(5010, 10);
    // Actor 11 is far off the stage here, and its entry is still reported.
    steps(1);
    EXPECT_EQ(entered, (std::vector<int>{10, 11}));
}

// ---------------------------------------------------------------- saves through the engine

TEST_F(EngineTest, SaveAndLoadRoundTrip) {
    auto& e = start(1);
    e.setGameAttribute("where am i", Value("Scene 1"));
    e.setGameAttribute("INTERNALGLOBALSCORE", Value(4.0));
    e.setGameAttribute("Got Map", Value(true));
    bool saved = false;
    e.saveGame("mySave", [&](bool ok) { saved = ok; });
    EXPECT_TRUE(saved);
    // Changed after saving, so that only a load that really reads the slot can bring "Scene 1"
    // back.
    e.setGameAttribute("where am i", Value("elsewhere"));
    e.setGameAttribute("later", Value(1));
    bool loaded = false;
    e.loadGame("mySave", [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(e.getGameAttribute("where am i").text(), "Scene 1");
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("INTERNALGLOBALSCORE"), 4));
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("Got Map"), 1));
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("later"), 1));  // not in the slot: keeps its value
    // Starts as true, so the check below passes only if the callback is called, and with false.
    bool missing = true;
    e.loadGame("noSuchSlot", [&](bool ok) { missing = ok; });
    EXPECT_FALSE(missing);
}

// A test driver's watch sees each save written and each exception caught at the script
// boundary, once it has been logged; cleared, it sees nothing more.
TEST_F(EngineTest, TheWatchSeesSavesAndScriptFaults) {
    std::vector<std::string> faults, saves;
    auto& e = start(1, [](ProgSheet& s) {
        s.addMousePressedListener([] { throw ScriptError("Invalid Cast"); });
        s.addMousePressedListener([] { throw std::out_of_range("no such item"); });
    });
    // The members are, in order, a fault handler and a save handler; the third, for the end of a
    // scene, is left empty.
    e.setWatch({[&](const std::string& text) {
                    EXPECT_TRUE(Log::contains(text));
                    faults.push_back(text);
                },
                [&](const std::string& slot, const AttrMap& attrs) {
                    saves.push_back(slot + ": " + attrs.at("where am i").text());
                }});
    e.setGameAttribute("where am i", Value("Scene 1"));
    e.saveGame("mySave", nullptr);
    // One press runs both listeners, so this tap yields two faults. A ScriptError is passed on
    // with its own text, while another exception gets "Script error: " in front.
    tapAt(300, 300);
    e.sayToScene("Counter", "_customBlock_Add", Value());  // a block's own error
    // An empty watch removes the handlers; the save and tap that follow must leave both lists as
    // they were.
    e.setWatch({});
    e.saveGame("mySave", nullptr);
    tapAt(300, 300);
    EXPECT_EQ(saves, std::vector<std::string>{"mySave: Scene 1"});
    EXPECT_EQ(faults, (std::vector<std::string>{"Invalid Cast", "Script error: no such item",
                                                "_customBlock_Add: no argument list"}));
}

// Two engines in one process: each watch sees its own engine's faults alone.
TEST_F(EngineTest, EachEngineHasAWatchOfItsOwn) {
    std::vector<std::string> mine, theirs;
    auto& e = start(1, [](ProgSheet& s) { s.addMousePressedListener([] { throw ScriptError("mine"); }); });
    e.setWatch({[&](const std::string& text) { mine.push_back(text); }, {}});
    // Declared before the engine that uses it, so it is destroyed after it. Its directory lies
    // inside dir_, which TearDown removes.
    HeadlessPlatform otherPlatform((dir_ / "other").string());
    GameData d = fixtureData();
    ProgSheet::useIn(d, [](ProgSheet& s) { s.addMousePressedListener([] { throw ScriptError("theirs"); }); });
    Engine other(std::move(d), &otherPlatform);
    other.setWatch({[&](const std::string& text) { theirs.push_back(text); }, {}});
    other.startUp(nullptr);
    other.startAt(1);
    tapAt(300, 300);
    // tapAt() and steps() act on the fixture's engine_ alone, so the second engine is given its
    // press and its frame by hand.
    other.input().pointerDown(300, 300);
    other.frame(Engine::kStepMs);
    EXPECT_EQ(mine, std::vector<std::string>{"mine"});
    EXPECT_EQ(theirs, std::vector<std::string>{"theirs"});
}

// ---------------------------------------------------------------- scenes, regions, the pointer

TEST_F(EngineTest, ActorInPhysicsMode2RunsNoCreatedListener) {
    GameData d = fixtureData();
    ActorPlacement deco;
    deco.number = 20;
    deco.type = 2;  // physics mode 2
    deco.x = 10;
    deco.y = 10;
    d.scenes[1].actors.push_back(deco);
    std::vector<int> created;
    startWith(d, 1, [&](ProgSheet& s) {
        // n is captured by value because the loop variable is gone by the time the listeners run.
        for (int n : {20, 10}) s.addWhenCreatedListener(s.getActor(n), [&created, n] { created.push_back(n); });
    });
    EXPECT_EQ(created, (std::vector<int>{10}));
}

TEST_F(EngineTest, RemovedRegionIsInert) {
    std::vector<int> states;
    int entries = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addMouseOverActorListener(s.getRegion(0), [&](int st) { states.push_back(st); });
        s.addActorEntersRegionListener(s.getRegion(0), [&](ActorPtr) { ++entries; });
    });
    auto r = e.getRegion(0);
    e.removeRegion(r);
    e.removeRegion(r);  // a second time changes nothing
    // The actor and the pointer are both put where the region used to be, so a region that still
    // worked would report an entry and a mouse state.
    e.getActor(10)->setLocation(10, 10);
    e.input().pointerDown(20, 20);
    steps(3);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(r->isAlive());
    EXPECT_EQ(e.getRegion(0), r);  // still answered, without a missing-region report
    EXPECT_FALSE(Log::contains("has no region"));
    EXPECT_EQ(e.dumpJson().find("\"regions\":[]") != std::string::npos, true);
}

// Turned by 45 degrees, the box reaches 10 * sqrt(2), about 14.1, above its centre, so its tip is
// at y 95.9 and covers (110, 97). The point (101, 101) is about 12.7 from the centre, now straight
// out from a side that is only 10 away, so it falls outside.
TEST_F(EngineTest, HitBoxTurnsWithTheActor) {
    auto& e = start(1);
    auto a = e.getActor(10);  // 20 x 20 at (100, 100), centre (110, 110)
    struct Case {
        double angle, x, y;
        bool over;
    };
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
        // Asked without running a step: the answer follows the current angle and pointer position
        // directly.
        EXPECT_EQ(a->isMouseOver(), c.over);
    }
}

}  // namespace
}  // namespace mw::test
