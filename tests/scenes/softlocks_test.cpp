// Moves off the walkthrough that once left a save from which the story could not be finished:
// each plays the move, quits (the session ends and a fresh game reads the save folder),
// chooses Continue on the title menu and checks that the story goes on from there.
#include <gtest/gtest.h>

#include <string>

#include "engine/SaveStore.h"
#include "tests/scenes/GameRun.h"

namespace mw::test {
namespace {

constexpr int kTitleMenu = 31;
constexpr int kContinueButton = 39;

// A click on region n of the current scene, as GameRun::tapActor clicks an actor.
void tapRegion(GameRun& run, int n) {
    auto r = run.engine().getRegion(n);
    ASSERT_TRUE(r) << "scene " << run.scene() << " lacks region " << n;
    const double x = r->getXCenter(), y = r->getYCenter();
    run.engine().input().pointerMove(x, y);
    run.frame();
    run.engine().input().pointerDown(x, y);
    run.frame();
    run.engine().input().pointerUp(x, y);
    run.frame();
}

double storyStep(GameRun& run) { return run.engine().getGameAttribute("INTERNALGLOBALSCORE").numeric(); }

class Softlocks : public GameRunTest {
protected:
    // A fresh game over the same save folder, through the title menu's Continue; the scene it
    // lands in, or -1 when it never left the menu.
    int quitAndContinue() {
        run_ = newRun();
        run_->start(kTitleMenu);
        run_->runFor(100);
        run_->tapActor(kContinueButton);
        run_->runUntil(3000, [&] { return run_->scene() != kTitleMenu && !run_->engine().transitionRunning(); });
        return run_->scene();
    }
    std::unique_ptr<GameRun> run_;
};

TEST_F(Softlocks, TheTelescopeViewTappedDuringItsFadeStillLeadsToTheCrash) {
    constexpr int kLandscape = 77, kCrashSite = 78, kView = 0;
    run_ = newRun();
    run_->start(kLandscape, {{"Saved", Value(1)}, {"telescope", Value(0)}, {"INTERNALGLOBALSCORE", Value(22.0)}});
    run_->frame();
    tapRegion(*run_, kView);
    run_->runFor(6100);  // the caption's 6 s are over: the fade to the crash runs
    ASSERT_EQ(run_->engine().getGameAttribute("telescope").numeric(), 1);
    ASSERT_EQ(run_->scene(), kLandscape);
    tapRegion(*run_, kView);
    ASSERT_EQ(run_->scene(), kLandscape) << "quit before the crash site has loaded";

    ASSERT_EQ(quitAndContinue(), kLandscape);
    EXPECT_EQ(run_->engine().getGameAttribute("telescope").numeric(), 0);
    tapRegion(*run_, kView);
    EXPECT_TRUE(run_->runUntil(9000, [&] { return run_->scene() == kCrashSite; }))
        << "the view does nothing: the crash site, the only way to the jail, is out of reach";
    EXPECT_EQ(storyStep(*run_), 22);
}

TEST_F(Softlocks, TheFirstDriveLeftByTheMapButtonIsFinishedOnTheNextVisit) {
    constexpr int kScene9 = 33, kScene8 = 32, kMap = 45, kCar = 1, kMapButton = 16, kEastExit = 1;
    run_ = newRun();
    run_->start(kScene9, {{"Saved", Value(1)},
                          {"INTERNALGLOBALSCORE", Value(15.0)},
                          {"can use car", Value(2)},
                          {"Got Map", Value(false)},
                          {"is dog there", Value(0)},
                          {"Come from left", Value(false)}});
    run_->frame();
    tapRegion(*run_, kCar);
    run_->runFor(300);
    run_->tapActor(kMapButton);
    ASSERT_TRUE(run_->runUntil(500, [&] { return run_->scene() == kMap; }));
    // the Map leads on; a street's save then holds the drive cut short
    run_->engine().switchNow(kScene8);
    run_->runFor(100);
    ASSERT_EQ(run_->engine().saves().read("mySave")->at("can use car").numeric(), 2);

    ASSERT_EQ(quitAndContinue(), kScene8);
    auto player = run_->engine().getActor(1);
    auto exit = run_->engine().getRegion(kEastExit);
    player->setLocation(exit->getXCenter() - player->getWidth() / 2, player->getY());
    ASSERT_TRUE(run_->runUntil(500, [&] { return run_->scene() == kScene9; }));
    run_->frame();
    tapRegion(*run_, kCar);
    EXPECT_TRUE(run_->runUntil(200, [&] { return run_->scene() == kMap; })) << "the car drives off again";
    EXPECT_EQ(storyStep(*run_), 16) << "the story ran ahead";
}

// Not a quit this time: a slow frame (the engine runs up to 200 ms of steps in one) that runs the
// timers of two presses on the opening door before the first one's switch can happen.
TEST_F(Softlocks, TheMansionDoorPressedTwiceMovesTheStoryOnOnceEvenInASlowFrame) {
    constexpr int kMansion2 = 54, kHall = 55, kDoor = 1;
    run_ = newRun();
    run_->start(kMansion2, {{"Mansion locked", Value(1)}, {"INTERNALGLOBALSCORE", Value(19.0)}});
    run_->frame();
    tapRegion(*run_, kDoor);
    tapRegion(*run_, kDoor);  // again, some 50 ms later: a second opening timer
    run_->runFor(2850);
    ASSERT_EQ(run_->scene(), kMansion2);
    run_->engine().frame(200);  // both timers come due in this one frame
    run_->frame();
    EXPECT_EQ(run_->scene(), kHall);
    EXPECT_EQ(run_->engine().getGameAttribute("Mansion locked").numeric(), 2);
    EXPECT_EQ(storyStep(*run_), 20) << "the step ran past the attic";
}

}  // namespace
}  // namespace mw::test
