/*
 * Drives a button actor with pointer events and checks its animation together with the engine's
 * pause state. Setup places the button and starts the engine, so each test begins with the game
 * running. The animation depends on both the pointer (away, hovering or pressed) and the pause
 * state, which selects the Activated set. The toggle happens on a release over the button.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include "behaviours/Design_355_355_PauseButton.h"

namespace mw::btest {

class PauseButton : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        place(1, kButton, 10, 10, "Pause Button",
              {{"Normal Animation", "Normal"}, {"Pressed Animation", "Pressed"}, {"Hover Animation", "Hover"},
               {"Activated Normal Animation", "On Normal"}, {"Activated Pressed Animation", "On Pressed"},
               {"Activated Hover Animation", "On Hover"}});
        start();
    }
    // Steps after the press and again after the release, so each is handled in its own step.
    void tap(double x, double y) {
        engine_->pointerDown(x, y);
        steps(1);
        engine_->pointerUp(x, y);
        steps(1);
    }
    std::string anim() { return actor(1)->getAnimation(); }
};

TEST_F(PauseButton, ATapPausesAndASecondResumes) {
    EXPECT_TRUE(actor(1)->isAnchored());
    engine_->pointerDown(20, 15);
    steps(1);
    EXPECT_EQ(anim(), "Pressed");
    engine_->pointerUp(20, 15);
    steps(1);
    EXPECT_TRUE(engine_->isPaused());
    EXPECT_TRUE(of<Design_355_355_PauseButton>(1, "Pause Button")._Activated);
    EXPECT_EQ(anim(), "On Normal");
    tap(20, 15);
    EXPECT_FALSE(engine_->isPaused());
    EXPECT_EQ(anim(), "Normal");
}

TEST_F(PauseButton, APressDraggedOffDoesNotToggle) {
    engine_->pointerDown(20, 15);
    steps(1);
    engine_->pointerMove(300, 300);
    steps(1);
    EXPECT_EQ(anim(), "Normal");
    engine_->pointerUp(300, 300);
    steps(1);
    EXPECT_FALSE(engine_->isPaused());
}

TEST_F(PauseButton, OtherPausesAndTheEventsAreFollowed) {
    engine_->pointerMove(20, 15);
    // No step runs here: the animation has to follow pause and unpause at once.
    engine_->pause();
    EXPECT_EQ(anim(), "On Hover");
    engine_->pointerMove(300, 300);
    engine_->unpause();
    EXPECT_EQ(anim(), "Normal");
    actor(1)->say("Pause Button", "_customEvent_Toggle");
    EXPECT_TRUE(engine_->isPaused());
    EXPECT_EQ(anim(), "On Normal");
    // Puts a foreign animation on the button so that UpdateState is seen to restore the right one
    // without toggling.
    actor(1)->setAnimation("Start");
    actor(1)->say("Pause Button", "_customEvent_UpdateState");
    EXPECT_EQ(anim(), "On Normal");
    EXPECT_TRUE(engine_->isPaused());
}

}  // namespace mw::btest
