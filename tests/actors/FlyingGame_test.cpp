/*
 * Checks the pieces of the flying game: the plane's tilt steering and camera, which contacts
 * remove a bullet or obstacle, and the enemy bullet's shrinking. Each test starts a small scene,
 * changes input or positions, then steps the engine and reads the actors back. One step is 10 ms,
 * so step counts stand for times.
 */
#include "tests/actors/SheetFixture.h"

namespace mw::test {
namespace {

using namespace mw::actors;

TEST_F(SheetTest, PlaneSteersByTilt) {
    // The axes cross: vx is 70 times gy and vy is 70 times gx, so a reading of (0.5, -0.25) gives
    // (-17.5, 35).
    const struct {
        double gx, gy, vx, vy;
    } cases[] = {{0.5, -0.25, -17.5, 35}, {0, 0, 0, 0}, {-1, 0.5, 35, -70}};
    auto& e = start({place(1, type::PlayerPlane, 200, 150)});
    auto plane = e.getActor(1);
    // The same plane goes through all the rows, so the zero reading also shows that level tilt
    // stops a moving plane.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gx);
        e.input().accelerometer(c.gx, c.gy);
        steps(2);  // the reading is taken after a step and used in the next
        EXPECT_DOUBLE_EQ(plane->getXVelocity(), c.vx);
        EXPECT_DOUBLE_EQ(plane->getYVelocity(), c.vy);
    }
}

TEST_F(SheetTest, PlaneCentresTheCameraWhenCreated) {
    auto& e = start({place(1, type::PlayerPlane, 968, 150)});
    // The plane's middle is 32 px in from its x, at 1000; taking off half the screen's width, 240,
    // puts the camera at 760.
    EXPECT_EQ(e.screenX(), 1000 - 240);
}

// The piece is the one that may vanish; the other actor must survive in every row.
struct HitCase {
    const char* what;
    int piece, other;
    bool vanishes;
};

TEST_F(SheetTest, BulletsAndObstaclesVanishOnTouchingTheirTarget) {
    // The false rows show that being in the target's group is not enough: the piece goes only on
    // touching the actor type it is meant for.
    const HitCase cases[] = {
        {"obstacle on the plane", type::FallingObstacle, type::PlayerPlane, true},
        {"obstacle on the walking player", type::FallingObstacle, type::Player, false},
        {"obstacle on another player-group actor", type::FallingObstacle, kOther, false},
        {"enemy bullet on the plane", type::EnemyBullet, type::PlayerPlane, true},
        {"enemy bullet on another player-group actor", type::EnemyBullet, kOther, false},
        {"player bullet on the enemy plane", type::PlayerBullet, type::EnemyPlane, true},
        {"player bullet on another enemy-group actor", type::PlayerBullet, kOtherEnemy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The two are placed 10 and 5 px apart, so they overlap from the start and one step is
        // enough.
        auto& e = start({place(1, c.other, 200, 150), place(2, c.piece, 210, 155)});
        steps(1);
        EXPECT_EQ(e.getActor(2)->isAlive(), !c.vanishes);
        EXPECT_TRUE(e.getActor(1)->isAlive());
    }
}

TEST_F(SheetTest, EnemyBulletShrinksAwayInHalfASecondAndStays) {
    auto& e = start({place(1, type::EnemyBullet, 300, 100)});
    auto bullet = e.getActor(1);
    // 25 steps are 0.25 s, half of the shrink, so a linear scale stands at 0.5.
    steps(25);
    EXPECT_NEAR(bullet->getScaleX(), 0.5, 1e-9);
    steps(25);
    EXPECT_EQ(bullet->getScaleX(), 0);
    EXPECT_EQ(bullet->getScaleY(), 0);
    // Another half second at scale 0 shows that the finished shrink does not remove the actor.
    steps(50);
    EXPECT_TRUE(bullet->isAlive());
}

TEST_F(SheetTest, FlyingPieceWithItsSheetOffIgnoresTiltAndHits) {
    // The obstacle starts well away from the plane, so both sheets are off before the two can
    // touch.
    auto& e = start({place(1, type::PlayerPlane, 200, 150), place(2, type::FallingObstacle, 600, 150)});
    auto plane = e.getActor(1);
    plane->disableBehavior(sheetClass(type::PlayerPlane));
    e.getActor(2)->disableBehavior(sheetClass(type::FallingObstacle));
    e.input().accelerometer(0.5, 0.5);
    steps(2);
    EXPECT_EQ(plane->getXVelocity(), 0);
    e.getActor(2)->setX(210);
    steps(1);
    EXPECT_TRUE(e.getActor(2)->isAlive());
}

}  // namespace
}  // namespace mw::test
