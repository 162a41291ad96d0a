/*
 * Sets velocities by hand and checks that the actor turns to face its motion, with 0 degrees up
 * and angles growing clockwise.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class FaceDirectionOfMotion : public BehaviourTest {};

TEST_F(FaceDirectionOfMotion, FaceDirectionOfMotionTurnsAboveTheThreshold) {
    place(1, kBox, 200, 150, "Face Direction of Motion");
    start();
    struct Row {
        double vx, vy, angleDeg;
    };
    // The last two rows keep the 180 of the fourth: a speed of exactly 1 is still too slow to
    // turn.
    const Row rows[] = {{5, 0, 90}, {0, -5, 0}, {-5, 0, 270}, {0, 5, 180}, {0.6, 0.6, 180}, {1, 0, 180}};
    for (const auto& r : rows) {
        actor(1)->setXVelocity(r.vx);
        actor(1)->setYVelocity(r.vy);
        steps(1);
        EXPECT_NEAR(actor(1)->getAngle() * 57.29577951308402, r.angleDeg, 1e-9) << r.vx << "," << r.vy;
    }
    actor(1)->setAngularVelocity(2);  // idle: the turning stops
    steps(1);
    EXPECT_EQ(actor(1)->getAngularVelocity(), 0);
}

}  // namespace mw::btest
