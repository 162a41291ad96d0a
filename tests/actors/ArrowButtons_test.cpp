/*
 * Checks how an on-screen arrow turns pointer events into a held control that the rest of the game
 * reads like a key. Each test places one arrow, feeds pointer events and advances the engine,
 * because the control is read only after a step has handled them. Where a test loops over both
 * arrows, each pass starts its own scene.
 */
#include "tests/actors/SheetFixture.h"

namespace mw::test {
namespace {

using namespace mw::actors;

struct Arrow {
    int type;
    const char* control;
};
const Arrow kArrows[] = {{type::LeftArrowButton, "left"}, {type::RightArrowButton, "right"}};

// The arrow at (100, 200), 56 x 56: its middle is (128, 228).
TEST_F(SheetTest, ArrowPressesOnThreeAndReleasesOnFive) {
    for (const Arrow& a : kArrows) {
        SCOPED_TRACE(a.control);
        auto& e = start({place(1, a.type, 100, 200)});
        e.input().pointerDown(128, 228);
        steps(1);
        EXPECT_TRUE(e.input().isKeyDown(a.control));
        steps(20);  // held: 4 in each step, nothing more
        EXPECT_TRUE(e.input().isKeyDown(a.control));
        e.input().pointerUp(128, 228);
        steps(1);
        EXPECT_FALSE(e.input().isKeyDown(a.control));
    }
}

TEST_F(SheetTest, SlideOffLeavesTheControlHeldUntilARelease) {
    for (const Arrow& a : kArrows) {
        SCOPED_TRACE(a.control);
        // The release at (400, 40) is off the arrow, so the arrow cannot react to it; this scene
        // script is what frees the control.
        auto& e = start({place(1, a.type, 100, 200)}, "scripts.TestReleasingScene");
        e.input().pointerDown(128, 228);
        steps(1);
        e.input().pointerMove(400, 40);  // off the arrow: -1, then 0
        steps(5);
        EXPECT_TRUE(e.input().isKeyDown(a.control));
        e.input().pointerUp(400, 40);  // the scene lets go of both
        steps(1);
        EXPECT_FALSE(e.input().isKeyDown(a.control));
    }
}

TEST_F(SheetTest, ArrowIgnoresSlideInAndSameStepTap) {
    for (const Arrow& a : kArrows) {
        SCOPED_TRACE(a.control);
        auto& e = start({place(1, a.type, 100, 200)});
        // Same height as the arrow but left of its box, which spans x 100 to 156, so the press
        // itself misses.
        e.input().pointerDown(10, 228);
        steps(1);
        e.input().pointerMove(128, 228);  // slides onto the arrow: 4, never 3
        steps(3);
        EXPECT_FALSE(e.input().isKeyDown(a.control));
        e.input().pointerUp(128, 228);
        steps(1);
        // The release and step just before end the slide, so this tap begins with the pointer up.
        e.input().pointerDown(128, 228);
        e.input().pointerUp(128, 228);  // both before one step: 5 alone
        steps(1);
        EXPECT_FALSE(e.input().isKeyDown(a.control));
    }
}

TEST_F(SheetTest, DisabledArrowDoesNothing) {
    auto& e = start({place(1, type::RightArrowButton, 100, 200)});
    // Switched off before the press, so the same touch that sets "right" in the first test now
    // reaches no active sheet.
    e.getActor(1)->disableBehavior(sheetClass(type::RightArrowButton));
    e.input().pointerDown(128, 228);
    steps(1);
    EXPECT_FALSE(e.input().isKeyDown("right"));
}

}  // namespace
}  // namespace mw::test
