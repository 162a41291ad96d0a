/*
 * Lets the camera trail an actor and checks the exact distance covered in each step, then that it
 * stays put when the behaviour is disabled or its delay is unusable.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class SmoothCamera : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        scene(1).width = 960;
    }
    double cameraX() { return engine_->camera().x; }
};

TEST_F(SmoothCamera, SmoothCameraClosesASixteenthPerStep) {
    place(1, kBox, -10, 100, "Smooth Camera");  // centre x 0
    start();
    steps(1);
    EXPECT_EQ(cameraX(), 0);
    actor(1)->setX(150);  // centre x 160
    steps(1);
    // A sixteenth of the remaining distance: 160 / 16 = 10, then 10 + 150 / 16 = 19.375.
    EXPECT_DOUBLE_EQ(cameraX(), 10);
    steps(1);
    EXPECT_DOUBLE_EQ(cameraX(), 19.375);
    actor(1)->disableBehavior("Smooth Camera");
    steps(3);
    EXPECT_DOUBLE_EQ(cameraX(), 19.375);
}

TEST_F(SmoothCamera, ADelayOfMinusOneLeavesTheCameraAlone) {
    place(1, kBox, 90, 100, "Smooth Camera", {{"Delay", "-1"}});
    start();
    const double before = cameraX();
    actor(1)->setX(300);
    steps(5);
    EXPECT_EQ(cameraX(), before);
    EXPECT_TRUE(Log::contains("Smooth Camera: \"Delay\" -1 cannot ease"));
}

}  // namespace mw::btest
