/*
 * Scrolls the view, puts one box over each side of it and expects both back inside.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class CannotExitScreen : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        scene(1).width = 960;
    }
};

TEST_F(CannotExitScreen, CannotExitScreenFollowsTheView) {
    place(1, kBox, 290, 100, "Cannot Exit Screen");
    place(2, kBox, 770, 100, "Cannot Exit Screen");
    start();
    engine_->camera().x = 540;  // the view from scene x 300
    steps(1);
    ASSERT_EQ(engine_->screenX(), 300);
    actor(1)->setX(290);
    actor(2)->setX(770);
    steps(1);
    // The view is 480 wide, from 300 to 780, so a 20 wide box stops at 300 on the left and 760 on
    // the right.
    EXPECT_EQ(actor(1)->getX(), 300);
    EXPECT_EQ(actor(2)->getX(), 760);
}

}  // namespace mw::btest
