/*
 * Checks dragging by the pointer: a press on an actor grabs it, later steps move it by position
 * rather than by velocity, and a release lets it go. The distance between pointer and actor at the
 * grab is kept throughout the drag. By default the actor is kept inside the screen.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include <cmath>

#include "behaviours/Design_54_54_DragandDrop.h"

namespace mw::btest {

class DragAndDrop : public BehaviourTest {};

TEST_F(DragAndDrop, TheGrabbedActorFollowsThePointerInsideTheScreen) {
    place(1, kBox, 100, 100, "Drag and Drop");
    place(2, kBox, 300, 100, "Drag and Drop", {{"Cannot Exit Screen", "false"}});
    start();
    engine_->input().pointerDown(110, 110);  // 10 into box 1
    steps(1);
    EXPECT_TRUE(of<Design_54_54_DragandDrop>(1, "Drag and Drop")._Grabbed);
    EXPECT_EQ(actor(1)->getX(), 100);  // no move in the grab step
    struct Row {
        double px, py, x, y;
    };
    // The grab was 10 in from the corner, so pointer 200 puts the actor at 190. Pointer 475 would
    // give 465, but a box 20 wide on a screen 480 wide stops at 460; -50 stops at 0.
    const Row rows[] = {{200, 150, 190, 140}, {475, 315, 460, 300}, {-50, -50, 0, 0}, {250, 20, 240, 10}};
    for (const auto& r : rows) {
        engine_->input().pointerMove(r.px, r.py);
        steps(1);
        EXPECT_EQ(actor(1)->getX(), r.x);
        EXPECT_EQ(actor(1)->getY(), r.y);
        EXPECT_EQ(actor(1)->getXVelocity(), 0);
        EXPECT_EQ(actor(2)->getX(), 300);  // never grabbed
    }
    engine_->input().pointerUp(250, 20);
    steps(1);
    EXPECT_FALSE(of<Design_54_54_DragandDrop>(1, "Drag and Drop")._Grabbed);
    engine_->input().pointerDown(310, 110);
    steps(1);
    engine_->input().pointerMove(478, 318);
    steps(1);
    // The pointer is again 10 into the box, so 478 - 10 = 468 is used as it is, past the 460 limit
    // of the other actor.
    EXPECT_EQ(actor(2)->getX(), 468);  // unclamped: part of it off the screen
    EXPECT_EQ(actor(2)->getY(), 308);
    EXPECT_EQ(actor(1)->getX(), 240);
}

TEST_F(DragAndDrop, APressAndReleaseInOneStepLeaveTheActorGrabbed) {
    place(1, kBox, 100, 100, "Drag and Drop");
    start();
    engine_->input().pointerDown(105, 105);
    engine_->input().pointerUp(105, 105);
    // Both changes arrive before the first step, so the behaviour sees the press but acts on no
    // separate release, even in the second step.
    steps(2);
    EXPECT_TRUE(of<Design_54_54_DragandDrop>(1, "Drag and Drop")._Grabbed);
    engine_->input().pointerDown(300, 200);  // anywhere: the stuck grab drags
    steps(1);
    // The first press was 5 into the box, and that distance still applies: 300 - 5 = 295.
    EXPECT_EQ(actor(1)->getX(), 295);
    engine_->input().pointerUp(300, 200);
    steps(1);
    EXPECT_FALSE(of<Design_54_54_DragandDrop>(1, "Drag and Drop")._Grabbed);
}

}  // namespace mw::btest
