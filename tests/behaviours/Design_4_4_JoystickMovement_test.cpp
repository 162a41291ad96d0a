/*
 * Feeds stick directions and distances into the engine's input and checks the actor's speed after
 * each step. While the stick is deflected the behaviour sets the speed outright; once it is
 * centred the speed shrinks by a tenth a step. The tests also follow the stick state itself, which
 * the behaviour enables and which belongs to one scene of one engine.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include "engine/JoystickController.h"

namespace mw::btest {

class JoystickMovement : public BehaviourTest {};

TEST_F(JoystickMovement, TheStickDirectionGoesThroughItsSine) {
    place(1, kPlayer, 100, 100, "Joystick Movement", {{"Joystick Number", "1"}});
    start();
    struct Row {
        double dir, dist, vx;
    };
    // The horizontal speed is sin(direction) times distance times 10: 270 degrees at 1.5 gives
    // -15, and 30 degrees at 2 gives 0.5 * 2 * 10 = 10.
    const Row rows[] = {{90, 2, 20}, {0, 2, 0}, {180, 1, 0}, {270, 1.5, -15}, {30, 2, 10}};
    for (const auto& r : rows) {
        engine_->input().joystick(1, r.dir, r.dist);
        steps(1);
        EXPECT_NEAR(actor(1)->getXVelocity(), r.vx, 1e-9) << r.dir;
    }
    engine_->input().joystick(1, 90, 1);
    steps(1);
    actor(1)->setAngularVelocity(1);
    engine_->input().joystick(1, 90, 0);  // released: the speeds die away
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), 9, 1e-9);
    EXPECT_NEAR(actor(1)->getAngularVelocity(), 0.9, 1e-9);
    steps(1);
    // Each released step multiplies by 0.9, so 10 becomes 9 and then 8.1.
    EXPECT_NEAR(actor(1)->getXVelocity(), 8.1, 1e-9);
    EXPECT_EQ(engine_->input().joystick().stick(1).style, JoystickController::Absolute);
}

TEST_F(JoystickMovement, OnlyTheChosenStickCountsAndAFixedStickIsPlaced) {
    place(1, kPlayer, 100, 100, "Joystick Movement", {{"Joystick Number", "2"}, {"Fixed", "true"}});
    // The number is compared as text: "01" does not select stick 1, which stays disabled, and this
    // actor slows from 10 to 9 even while stick 1 is pushed.
    place(2, kPlayer, 300, 100, "Joystick Movement", {{"Joystick Number", "01"}});
    start();
    EXPECT_TRUE(engine_->input().joystick().stick(2).enabled);
    EXPECT_FALSE(engine_->input().joystick().stick(1).enabled);
    EXPECT_EQ(engine_->input().joystick().stick(2).style, JoystickController::Static);
    EXPECT_EQ(engine_->input().joystick().stick(2).x, 50);
    EXPECT_EQ(engine_->input().joystick().stick(2).y, 50);
    actor(1)->setXVelocity(10);
    actor(2)->setXVelocity(10);
    engine_->input().joystick(1, 90, 1);
    steps(1);
    EXPECT_NEAR(actor(1)->getXVelocity(), 9, 1e-9);
    EXPECT_NEAR(actor(2)->getXVelocity(), 9, 1e-9);
    engine_->input().joystick(2, 270, 1);
    steps(1);
    // The deflected stick replaces the 9 left from the last step with -10; it does not add to it.
    EXPECT_NEAR(actor(1)->getXVelocity(), -10, 1e-9);
}

TEST_F(JoystickMovement, TheSticksAndTheirReadingsGoWithTheirScene) {
    place(1, kPlayer, 100, 100, "Joystick Movement", {{"Joystick Number", "1"}, {"Fixed", "true"}});
    start();
    const JoystickController& sticks = engine_->input().joystick();
    engine_->input().joystick(1, 90, 2);
    EXPECT_TRUE(sticks.stick(1).enabled);
    EXPECT_EQ(sticks.getDistance(1), 2);
    // Scene 2 has no joystick actor, so the stick falls back to disabled and to its default style.
    engine_->switchNow(2);
    EXPECT_FALSE(sticks.stick(1).enabled);
    EXPECT_EQ(sticks.stick(1).style, JoystickController::Absolute);
    engine_->switchNow(1);  // enabled again by the behaviour, with no reading left from before
    EXPECT_TRUE(sticks.stick(1).enabled);
    EXPECT_EQ(sticks.getDistance(1), 0);
}

TEST_F(JoystickMovement, EachEngineHoldsItsOwnSticks) {
    place(1, kPlayer, 100, 100, "Joystick Movement", {{"Joystick Number", "1"}});
    start();
    HeadlessPlatform otherPlatform;
    // This engine runs on plain data without the behaviour, so its stick stays disabled. Pushing
    // it must leave the first engine's reading and actor at 0.
    Engine other(behaviourData(), &otherPlatform);
    other.startUp(nullptr);
    other.startAt(1);
    other.input().joystick(1, 90, 1);
    EXPECT_TRUE(engine_->input().joystick().stick(1).enabled);
    EXPECT_FALSE(other.input().joystick().stick(1).enabled);
    EXPECT_EQ(engine_->input().joystick().getDistance(1), 0);
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
}

}  // namespace mw::btest
