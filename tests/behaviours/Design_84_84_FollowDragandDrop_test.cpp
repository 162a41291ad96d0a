/*
 * Drags actors by velocity instead of position and checks the speed while the pointer is away and
 * after its release, when the default stops at once and the option to keep moving slows down
 * gradually.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include <cmath>

namespace mw::btest {

class FollowDragAndDrop : public BehaviourTest {};

TEST_F(FollowDragAndDrop, FollowSteersByVelocityAndStopsOnRelease) {
    place(1, kBox, 100, 100, "Follow Drag and Drop");
    place(2, kBox, 300, 100, "Follow Drag and Drop", {{"Keep Moving on Release", "true"}});
    start();
    engine_->input().pointerDown(110, 110);
    steps(1);
    engine_->input().pointerMove(110 + 120, 110 + 160);  // 200 away
    steps(1);
    // The speed grows with the distance as a share of the screen diagonal: 5 + 1000 * 200 / 576.9
    // is about 351.7.
    EXPECT_NEAR(std::hypot(actor(1)->getXVelocity(), actor(1)->getYVelocity()), 5 + 1000 * 200 / std::hypot(480.0, 320.0), 1e-9);
    engine_->input().pointerUp(230, 270);
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(actor(1)->getYVelocity(), 0);
    engine_->input().pointerDown(310, 110);
    steps(1);
    engine_->input().pointerMove(410, 110);
    steps(1);
    const double v = actor(2)->getXVelocity();
    engine_->input().pointerUp(410, 110);
    steps(1);
    // The first step after the release halves the speed.
    EXPECT_NEAR(actor(2)->getXVelocity(), v * 0.5, 1e-9);
}

}  // namespace mw::btest
