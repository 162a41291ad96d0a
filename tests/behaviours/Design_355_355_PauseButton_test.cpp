/*
 * Checks a button that pauses and resumes the engine and shows its state by animation. A press
 * changes only the animation; the release over the button toggles the pause and swaps the normal
 * set of animations for the activated one. Pauses made elsewhere and events sent to the behaviour
 * must lead to the same animations.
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
    // Press and release each get a step of their own, so that the behaviour sees both changes.
    void tap(double x, double y) {
        engine_->input().pointerDown(x, y);
        steps(1);
        engine_->input().pointerUp(x, y);
        steps(1);
    }
    std::string anim() { return actor(1)->getAnimation(); }
};

TEST_F(PauseButton, ATapPausesAndASecondResumes) {
    EXPECT_TRUE(actor(1)->isAnchored());
    engine_->input().pointerDown(20, 15);
    steps(1);
    EXPECT_EQ(anim(), "Pressed");
    engine_->input().pointerUp(20, 15);
    steps(1);
    EXPECT_TRUE(engine_->isPaused());
    EXPECT_TRUE(of<Design_355_355_PauseButton>(1, "Pause Button")._Activated);
    // The pointer still rests on the button, yet after a release the normal animation shows, not
    // the hover one.
    EXPECT_EQ(anim(), "On Normal");
    tap(20, 15);
    EXPECT_FALSE(engine_->isPaused());
    EXPECT_EQ(anim(), "Normal");
}

TEST_F(PauseButton, APressDraggedOffDoesNotToggle) {
    engine_->input().pointerDown(20, 15);
    steps(1);
    engine_->input().pointerMove(300, 300);
    steps(1);
    EXPECT_EQ(anim(), "Normal");
    engine_->input().pointerUp(300, 300);
    steps(1);
    EXPECT_FALSE(engine_->isPaused());
}

TEST_F(PauseButton, OtherPausesAndTheEventsAreFollowed) {
    engine_->input().pointerMove(20, 15);
    // No step runs between the pause and the check, so the animation has to change with the pause
    // itself.
    engine_->pause();
    EXPECT_EQ(anim(), "On Hover");
    engine_->input().pointerMove(300, 300);
    engine_->unpause();
    EXPECT_EQ(anim(), "Normal");
    actor(1)->say("Pause Button", "_customEvent_Toggle");
    EXPECT_TRUE(engine_->isPaused());
    EXPECT_EQ(anim(), "On Normal");
    // The wrong animation is set by hand to show that UpdateState works it out again from the
    // current state and leaves the pause alone.
    actor(1)->setAnimation("Start");
    actor(1)->say("Pause Button", "_customEvent_UpdateState");
    EXPECT_EQ(anim(), "On Normal");
    EXPECT_TRUE(engine_->isPaused());
}

}  // namespace mw::btest
