/*
 * Checks the walking behaviours by setting key states or sending move events, running engine steps
 * and reading velocity and animation. Each step turns the current input into a velocity, so input
 * has to be set before steps(). The behaviours remember things between steps, such as the last
 * walking side or the axis asked for last, so rows of a table depend on the rows above them. A
 * disabled behaviour stops acting but leaves the actor as it was.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include <cmath>

#include "behaviours/Design_2_2_2WayHorizontalMovement.h"

namespace mw::btest {

class Movement : public BehaviourTest {
protected:
    // Releases all four keys before pressing the listed ones, so a row states the full key state.
    // No step runs in between, so a key held in two rows running is down again by the time the
    // behaviour acts.
    void hold(std::initializer_list<int> keys) {
        for (int k : {kLeft, kRight, kUp, kDown}) engine_->input().keyUp(k);
        for (int k : keys) engine_->input().keyDown(k);
    }
    const Attrs walk = {{"Right Control", "right"},       {"Left Control", "left"},
                        {"Speed", "15"},                  {"Right Animation", "Walk Right"},
                        {"Left Animation", "Walk Left"},  {"Right Animation (Idle)", "Right Idle"},
                        {"Left Animation (Idle)", "Left Idle"}};
    // Names no Speed, so the 30 in the tests that use it is the behaviours' default.
    const Attrs fourWay = {{"Right Control", "right"}, {"Left Control", "left"}, {"Up Control", "up"},
                           {"Down Control", "down"},   {"Down Animation", "Down"}, {"Down Animation (Idle)", "Down Idle"},
                           {"Up Animation", "Up"},     {"Right Animation", "Walk Right"}};
};

TEST_F(Movement, TwoWayWalksByThePairOfControlsAndKeepsItsStateWhileDisabled) {
    place(1, kPlayer, 100, 100, "2 Way Horizontal Movement", walk);
    start();
    struct Row {
        std::initializer_list<int> keys;
        double vx;
        const char* anim;
    };
    const Row rows[] = {
        {{}, 0, "Right Idle"},
        {{kRight}, 15, "Walk Right"},
        {{kRight, kLeft}, 0, "Right Idle"},  // both held: stop, standing after the last walk
        {{kRight}, 15, "Walk Right"},
        {{}, 0, "Right Idle"},
        {{kLeft}, -15, "Walk Left"},
        {{kLeft, kRight}, 0, "Left Idle"},
        {{kRight}, 15, "Walk Right"},  // from the step in which left is released
    };
    for (const auto& r : rows) {
        hold(r.keys);
        steps(1);
        EXPECT_EQ(actor(1)->getXVelocity(), r.vx);
        EXPECT_EQ(actor(1)->getAnimation(), r.anim);
    }
    // frozen while walking right: the actor keeps its velocity and walk until enabled again
    actor(1)->disableBehavior("2 Way Horizontal Movement");
    // hold() swaps right for left while the behaviour is off; the step after enabling reacts to
    // left at once.
    hold({kLeft});
    steps(3);
    EXPECT_EQ(actor(1)->getXVelocity(), 15);
    EXPECT_EQ(actor(1)->getAnimation(), "Walk Right");
    actor(1)->enableBehavior("2 Way Horizontal Movement");
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), -15);
    EXPECT_EQ(actor(1)->getAnimation(), "Walk Left");
}

TEST_F(Movement, TwoWayEventsMoveForOneStepAndTheHeightIsHeld) {
    Attrs a = walk;
    a.push_back({"Use Controls", "false"});
    a.push_back({"Prevent Vertical Movement", "true"});
    // The start height 100.4 is kept as the whole number 100, and the step puts the actor back
    // there and clears the vertical and turning speeds set below.
    place(1, kPlayer, 100, 100.4, "2 Way Horizontal Movement", a);
    start();
    auto& b = of<Design_2_2_2WayHorizontalMovement>(1, "2 Way Horizontal Movement");
    EXPECT_EQ(b._StartY, 100);
    actor(1)->setYVelocity(20);
    actor(1)->setAngularVelocity(3);
    actor(1)->say("2 Way Horizontal Movement", "_customEvent_MoveLeft");
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), -15);
    EXPECT_EQ(actor(1)->getY(), 100);
    EXPECT_EQ(actor(1)->getYVelocity(), 0);
    EXPECT_EQ(actor(1)->getAngularVelocity(), 0);
    // The event's request was used up by the first step, so the actor stops without a second
    // message.
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(b._MoveX, 0);
}

TEST_F(Movement, FourWayMovesOneAxisTheOneAskedForLast) {
    place(1, kPlayer, 100, 100, "4 Way Movement", fourWay);
    start();
    struct Row {
        std::initializer_list<int> keys;
        double vx, vy;
        const char* anim;
    };
    // The same two keys give different results by what was held before: right, then right and
    // down, goes down; down, then both, goes right.
    const Row rows[] = {
        {{kRight}, 30, 0, "Walk Right"},
        {{kRight, kDown}, 0, 30, "Down"},  // the added direction wins
        {{kDown}, 0, 30, "Down"},
        {{}, 0, 0, "Down Idle"},
        {{kDown}, 0, 30, "Down"},
        {{kDown, kRight}, 30, 0, "Walk Right"},
        {{kLeft, kRight}, 0, 0, "Walk Right"},  // cancels; no idle named for right
    };
    for (const auto& r : rows) {
        hold(r.keys);
        steps(1);
        EXPECT_EQ(actor(1)->getXVelocity(), r.vx);
        EXPECT_EQ(actor(1)->getYVelocity(), r.vy);
        EXPECT_EQ(actor(1)->getAnimation(), r.anim);
    }
}

TEST_F(Movement, FourWayDiagonalStopAndEightWayDiagonals) {
    Attrs stop = fourWay;
    stop.push_back({"Diagonal Stop", "true"});
    place(1, kPlayer, 100, 100, "4 Way Movement", stop);
    place(2, kPlayer, 200, 100, "8 Way Movement", fourWay);
    // Actor 3 keeps the full 30 on both axes and shows the vertical animation, where actor 2 is
    // scaled down and shows the horizontal one.
    Attrs plain = fourWay;
    plain.push_back({"Normalize Diagonal Speed", "false"});
    plain.push_back({"Prefer Vertical Animtations", "true"});
    place(3, kPlayer, 300, 100, "8 Way Movement", plain);
    start();
    hold({kRight, kUp});
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(actor(1)->getYVelocity(), 0);
    // 30 / sqrt(2) = 21.2132 per axis keeps the diagonal speed at 30. Up is negative y.
    EXPECT_NEAR(actor(2)->getXVelocity(), 21.2132, 1e-4);
    EXPECT_NEAR(actor(2)->getYVelocity(), -21.2132, 1e-4);
    EXPECT_EQ(actor(2)->getAnimation(), "Walk Right");
    EXPECT_EQ(actor(3)->getXVelocity(), 30);
    EXPECT_EQ(actor(3)->getYVelocity(), -30);
    EXPECT_EQ(actor(3)->getAnimation(), "Up");
}

TEST_F(Movement, EventsCombineBeforeOneStep) {
    Attrs a = fourWay;
    a.push_back({"Use Controls", "false"});
    place(1, kPlayer, 100, 100, "8 Way Movement", a);
    place(2, kPlayer, 200, 100, "4 Way Movement", a);
    start();
    for (int n : {1, 2}) {
        actor(n)->say(n == 1 ? "8 Way Movement" : "4 Way Movement", "_customEvent_MoveUp");
        actor(n)->say(n == 1 ? "8 Way Movement" : "4 Way Movement", "_customEvent_MoveLeft");
    }
    // Both events arrive before the step, so 8 Way joins them into a diagonal while 4 Way has to
    // choose one axis.
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), -21.2132, 1e-4);
    EXPECT_NEAR(actor(1)->getYVelocity(), -21.2132, 1e-4);
    EXPECT_EQ(actor(2)->getXVelocity(), 0);  // "Prefer X" false at first: vertical
    EXPECT_EQ(actor(2)->getYVelocity(), -30);
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(actor(2)->getYVelocity(), 0);
}

}  // namespace mw::btest
