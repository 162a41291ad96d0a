/*
 * Drives actors by feeding a direction in degrees and a distance to the engine's joystick and
 * reading the actor's velocity a step later. The Joystick Number attribute chooses the stick an
 * actor listens to, and the sticks' own settings are read from JoystickController after start().
 * With no push from its stick an actor keeps nine tenths of its speed per step.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include "behaviours/JoystickController.h"

namespace mw::btest {

class JoystickMovement : public BehaviourTest {};

TEST_F(JoystickMovement, TheStickDirectionGoesThroughItsSine) {
    place(1, kPlayer, 100, 100, "Joystick Movement", {{"Joystick Number", "1"}});
    start();
    struct Row {
        double dir, dist, vx;
    };
    // vx is 10 * dist * sin(dir): 270 degrees at 1.5 gives -15, and 30 degrees at 2 gives 10.
    const Row rows[] = {{90, 2, 20}, {0, 2, 0}, {180, 1, 0}, {270, 1.5, -15}, {30, 2, 10}};
    for (const auto& r : rows) {
        engine_->joystick(1, r.dir, r.dist);
        steps(1);
        EXPECT_NEAR(actor(1)->getXVelocity(), r.vx, 1e-9) << r.dir;
    }
    engine_->joystick(1, 90, 1);
    steps(1);
    actor(1)->setAngularVelocity(1);
    engine_->joystick(1, 90, 0);  // released: the speeds die away
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), 9, 1e-9);
    EXPECT_NEAR(actor(1)->getAngularVelocity(), 0.9, 1e-9);
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), 8.1, 1e-9);
    EXPECT_EQ(JoystickController::stick(1).style, JoystickController::Absolute);
}

TEST_F(JoystickMovement, OnlyTheChosenStickCountsAndAFixedStickIsPlaced) {
    place(1, kPlayer, 100, 100, "Joystick Movement", {{"Joystick Number", "2"}, {"Fixed", "true"}});
    // "01" does not match stick 1: the push on stick 1 below leaves this actor slowing from 10 to
    // 9.
    place(2, kPlayer, 300, 100, "Joystick Movement", {{"Joystick Number", "01"}});
    start();
    EXPECT_TRUE(JoystickController::stick(2).enabled);
    EXPECT_FALSE(JoystickController::stick(1).enabled);
    EXPECT_EQ(JoystickController::stick(2).style, JoystickController::Static);
    EXPECT_EQ(JoystickController::stick(2).x, 50);
    EXPECT_EQ(JoystickController::stick(2).y, 50);
    actor(1)->setXVelocity(10);
    actor(2)->setXVelocity(10);
    engine_->joystick(1, 90, 1);
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), 9, 1e-9);
    EXPECT_NEAR(actor(2)->getXVelocity(), 9, 1e-9);
    engine_->joystick(2, 270, 1);
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), -10, 1e-9);
}

}  // namespace mw::btest
