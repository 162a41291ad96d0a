/*
 * Gives one actor a target, moves the target and then kills it, checking the angle and the stored
 * distances after each step.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include "behaviours/Design_247_247_FaceTarget.h"

namespace mw::btest {

class FaceTarget : public BehaviourTest {};

TEST_F(FaceTarget, FaceTargetTurnsTowardALiveTarget) {
    place(1, kBox, 100, 100, "Face Target");
    place(2, kBox, 200, 100);
    start();
    auto& b = of<Design_247_247_FaceTarget>(1, "Face Target");
    actor(1)->setValue("Face Target", "_TargetActor", Value(actor(2)));
    steps(1);
    // Angle 0 faces up: a target to the right needs 90 degrees, one below needs 180.
    EXPECT_NEAR(actor(1)->getAngle() * 57.29577951308402, 90, 1e-9);
    EXPECT_EQ(b._DistanceX, 100);
    EXPECT_EQ(b._DistanceY, 0);
    actor(2)->setLocation(100, 200);
    steps(1);
    EXPECT_NEAR(actor(1)->getAngle() * 57.29577951308402, 180, 1e-9);
    EXPECT_EQ(b._DistanceX, 0);
    EXPECT_EQ(b._DistanceY, 100);
    actor(2)->die();
    // With the target dead, the angle set here must survive the step, and the distances keep their
    // last values.
    actor(1)->setAngle(1);
    steps(1);
    EXPECT_EQ(actor(1)->getAngle(), 1);
    EXPECT_EQ(b._DistanceY, 100);
}

}  // namespace mw::btest
