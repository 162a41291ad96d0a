/*
 * Moves a box that carries a camera behaviour and reads the camera's x after each engine step. The
 * actor is placed and its attributes set before start(); from then on setX moves the target by
 * hand, and the behaviour acts in steps(). Positions are left edges, so the tests add 10 to get
 * the centre the camera aims at.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class Camera : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        scene(1).width = 960;
    }
    double cameraX() { return engine_->camera().x; }
};

TEST_F(Camera, SmoothCameraClosesASixteenthPerStep) {
    place(1, kBox, -10, 100, "Smooth Camera");  // centre x 0
    start();
    steps(1);
    EXPECT_EQ(cameraX(), 0);
    actor(1)->setX(150);  // centre x 160
    steps(1);
    EXPECT_DOUBLE_EQ(cameraX(), 10);
    steps(1);
    // The rest of the way shrinks each step: 160 / 16 = 10, then (160 - 10) / 16 = 9.375 more.
    EXPECT_DOUBLE_EQ(cameraX(), 19.375);
    actor(1)->disableBehavior("Smooth Camera");
    steps(3);
    EXPECT_DOUBLE_EQ(cameraX(), 19.375);
}

TEST_F(Camera, ADelayOfMinusOneLeavesTheCameraAlone) {
    place(1, kBox, 90, 100, "Smooth Camera", {{"Delay", "-1"}});
    start();
    const double before = cameraX();
    actor(1)->setX(300);
    steps(5);
    EXPECT_EQ(cameraX(), before);
    EXPECT_TRUE(Log::contains("Smooth Camera: \"Delay\" -1 cannot ease"));
}

TEST_F(Camera, CameraFollowChasesAtItsSpeedThenSnaps) {
    struct Case {
        double speed, to;
        std::vector<double> seen;
    };
    const Case cases[] = {{4, 110, {104, 108, 110, 110}}, {4, 90, {96, 92, 90, 90}}, {0, 130, {130, 130}},
                          {-4, 110, {104, 108, 112, 116, 112}}};  // the signed test with a negative speed never settles
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // Fresh data for each case, so nothing placed by the case before carries over.
        data_ = behaviourData();
        scene(1).width = 960;
        place(1, kBox, 90, 100, "Camera Follow", {{"Scroll Speed", formatNumber(c.speed)}});  // centre x 100
        start();
        actor(1)->setX(c.to - 10);
        for (double want : c.seen) {
            steps(1);
            EXPECT_EQ(cameraX(), want);
        }
        EXPECT_EQ(engine_->camera().y, 110);
    }
}

}  // namespace mw::btest
