/*
 * Drives the two-way walk through a real engine and checks the actor's velocity and animation
 * after whole steps. The first test sets held keys and lets the behaviour read them; the second
 * turns the controls off and sends move events instead. In both, nothing is checked until a step
 * has run, because the step turns the keys or events into velocity.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include <cmath>

#include "behaviours/Design_2_2_2WayHorizontalMovement.h"

namespace mw::btest {

class TwoWayMovement : public BehaviourTest {
protected:
    const Attrs walk = {{"Right Control", "right"},       {"Left Control", "left"},
                        {"Speed", "15"},                  {"Right Animation", "Walk Right"},
                        {"Left Animation", "Walk Left"},  {"Right Animation (Idle)", "Right Idle"},
                        {"Left Animation (Idle)", "Left Idle"}};
};

TEST_F(TwoWayMovement, TwoWayWalksByThePairOfControlsAndKeepsItsStateWhileDisabled) {
    place(1, kPlayer, 100, 100, "2 Way Horizontal Movement", walk);
    start();
    struct Row {
        std::initializer_list<int> keys;
        double vx;
        const char* anim;
    };
    // One actor runs through the rows in order, so a row's result can depend on the one before:
    // both keys give "Right Idle" after a walk right but "Left Idle" after a walk left.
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
    hold({kLeft});
    steps(3);
    EXPECT_EQ(actor(1)->getXVelocity(), 15);
    EXPECT_EQ(actor(1)->getAnimation(), "Walk Right");
    // Left is still held from the disabled stretch, so the first enabled step picks it up and
    // takes the velocity from 15 to -15 without a new key press.
    actor(1)->enableBehavior("2 Way Horizontal Movement");
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), -15);
    EXPECT_EQ(actor(1)->getAnimation(), "Walk Left");
}

TEST_F(TwoWayMovement, TwoWayEventsMoveForOneStepAndTheHeightIsHeld) {
    Attrs a = walk;
    a.push_back({"Use Controls", "false"});
    a.push_back({"Prevent Vertical Movement", "true"});
    place(1, kPlayer, 100, 100.4, "2 Way Horizontal Movement", a);
    start();
    auto& b = of<Design_2_2_2WayHorizontalMovement>(1, "2 Way Horizontal Movement");
    // Placed at 100.4, the actor is held at the whole number 100.
    EXPECT_EQ(b._StartY, 100);
    actor(1)->setYVelocity(20);
    actor(1)->setAngularVelocity(3);
    actor(1)->say("2 Way Horizontal Movement", "_customEvent_MoveLeft");
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), -15);
    EXPECT_EQ(actor(1)->getY(), 100);
    EXPECT_EQ(actor(1)->getYVelocity(), 0);
    EXPECT_EQ(actor(1)->getAngularVelocity(), 0);
    // No event came before this step, so the earlier request is used up: the velocity returns to 0
    // and _MoveX is cleared.
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(b._MoveX, 0);
}

}  // namespace mw::btest
