/*
 * Checks what stays fixed on the screen and what moves the camera. Anchored pieces must keep their
 * screen position while another actor drags the camera along, and the step piece must stay in
 * front of the menu button. The camera target centres the view once. Positions are read from the
 * actors, drawing order from the last frame's list.
 */
#include "tests/actors/SheetFixture.h"

namespace mw::test {
namespace {

using namespace mw::actors;

TEST_F(SheetTest, AnchoredPiecesKeepTheirScreenPlaceWhileTheCameraScrolls) {
    for (int t : {type::HudPiece526, type::HudPiece452, type::HudPiece15, type::HudPiece147, type::HudPiece137,
                  type::HudPiece178}) {
        SCOPED_TRACE(t);
        auto& e = start({place(1, t, 0, 250), place(2, kOther, 100, 100)});
        steps(1);
        auto piece = e.getActor(1);
        ASSERT_TRUE(piece->isAnchored());
        auto mover = e.getActor(2);
        for (double x : {600.0, 1000.0, 1400.0}) {
            mover->setX(x);
            e.cameraFollow(mover);
            steps(1);
            EXPECT_EQ(piece->getScreenX(), 0);
            EXPECT_EQ(piece->getScreenY(), 250);
        }
        // Without this, a camera that never moved would let the checks above pass.
        EXPECT_GT(e.screenX(), 0);
    }
}

TEST_F(SheetTest, EveryStepPieceIsDrawnInFrontOfTheMenuButton) {
    ActorPlacement hud = place(1, type::HudPiece526, 0, 0), menu = place(2, type::MenuButton, 0, 0);
    hud.label = "hud";
    menu.label = "menu";
    auto& e = start({hud, menu});
    // Finds the first drawing operation with the label; a higher index is drawn later and so lies
    // in front.
    auto drawnAt = [&](const std::string& label) {
        const DrawList& list = e.lastFrame();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].label == label) return static_cast<int>(i);
        return -1;
    };
    // Repeated because the piece has to regain the front on each step, not just once after the
    // start.
    for (int i = 0; i < 3; ++i) {
        e.getActor(2)->anchorToScreen();  // the button comes to the front...
        steps(1);                         // ...and the piece goes in front of it again
        // A missing button gives -1, which any drawn piece would beat, so its presence is settled
        // first.
        ASSERT_GE(drawnAt("menu"), 0);
        EXPECT_GT(drawnAt("hud"), drawnAt("menu"));
    }
}

TEST_F(SheetTest, CameraTargetCentresTheCameraOnceWhenCreated) {
    // The target's middle is 8 px in from its x: 992 + 8 = 1000.
    auto& e = start({place(1, type::CameraTarget, 992, 152)});
    EXPECT_EQ(e.screenX(), 1000 - 240);
    e.getActor(1)->setX(200);
    steps(5);
    EXPECT_EQ(e.screenX(), 1000 - 240);  // the camera does not follow it
}

}  // namespace
}  // namespace mw::test
