/*
 * Moves an actor away from the camera in one jump and compares the camera's x after each step with
 * a list of expected positions.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class CameraFollow : public BehaviourTest {};

TEST_F(CameraFollow, CameraFollowChasesAtItsSpeedThenSnaps) {
    struct Case {
        double speed, to;
        std::vector<double> seen;
    };
    // From 100 at speed 4 the camera reaches 104 and 108; the remaining 2 is less than a step, so
    // it lands on 110. Speed 0 jumps there at once.
    const Case cases[] = {{4, 110, {104, 108, 110, 110}}, {4, 90, {96, 92, 90, 90}}, {0, 130, {130, 130}},
                          {-4, 110, {104, 108, 112, 116, 112}}};  // the signed test with a negative speed never settles
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        data_ = behaviourData();
        scene(1).width = 960;
        place(1, kBox, 90, 100, "Camera Follow", {{"Scroll Speed", formatNumber(c.speed)}});  // centre x 100
        start();
        actor(1)->setX(c.to - 10);
        for (double want : c.seen) {
            steps(1);
            EXPECT_EQ(engine_->camera().x, want);
        }
        EXPECT_EQ(engine_->camera().y, 110);
    }
}

}  // namespace mw::btest
