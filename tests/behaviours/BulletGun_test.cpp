// "Fire Bullet" and "Fire Bullet Wave" through what they share: the shot request, the rate,
// the live-bullet limit, ammunition and aiming.
#include "tests/behaviours/BehaviourFixture.h"

#include <cmath>

#include "behaviours/Design_203_203_FireBulletWave.h"
#include "behaviours/Design_205_205_FireBullet.h"

namespace mw::btest {

class FireBullet : public BehaviourTest {
protected:
    // Steps while counting the bullets; answers the steps in which new ones appeared.
    std::vector<int> shotSteps(int n) {
        std::vector<int> out;
        // Bullets that exist before the call are not taken for shots.
        size_t seen = ofType(kBullet).size();
        for (int i = 1; i <= n; ++i) {
            steps(1);
            // Compares numbers of live bullets, so a step in which one bullet vanishes and another
            // appears would not be counted as a shot.
            size_t now = ofType(kBullet).size();
            if (now > seen) out.push_back(i);
            seen = now;
        }
        return out;
    }
    // In degrees, with y growing downwards: 0 is right, 90 is down and -90 is up.
    static double exactDirection(const ActorPtr& b) {
        return std::atan2(b->getYVelocity(), b->getXVelocity()) * 57.29577951308402;
    }
    // Rounded to whole degrees so that tests can compare with EXPECT_EQ in spite of the
    // trigonometry's rounding errors.
    static double direction(const ActorPtr& b) { return std::round(exactDirection(b)); }
};

TEST_F(FireBullet, AHeldTouchFiresRightAtSpeed50Every340Ms) {
    place(1, kPlayer, 100, 100, "Fire Bullet", {{"Bullet Type", "2"}});
    start();
    engine_->input().pointerDown(400, 300);
    // The first shot comes in the first step and the others 34 steps apart, which is the 340 ms of
    // the test's name.
    EXPECT_EQ(shotSteps(103), (std::vector<int>{1, 35, 69, 103}));
    auto b = ofType(kBullet).front();
    EXPECT_NEAR(b->getXVelocity(), 50, 1e-9);
    EXPECT_NEAR(b->getYVelocity(), 0, 1e-9);
    EXPECT_TRUE(b->getActorValue("FireBullet_Creator").actor() == actor(1));
    // Fired in step 103, the last one run, so it has not travelled yet. The shooter's centre is
    // 100 + 24/2 = 112 and 100 + 48/2 = 124; half the bullet's 8 by 8 comes off each.
    auto last = ofType(kBullet).back();
    EXPECT_EQ(last->getX(), 112 - 4);  // centred on the shooter
    EXPECT_EQ(last->getY(), 124 - 4);
}

// The first request fires and starts the wait. The second arrives during it and must clear _Fire
// instead of being kept: 60 more steps outlast the 34-step wait, and still only one bullet exists.
TEST_F(FireBullet, ARequestThatFindsTheWaitIsDropped) {
    place(1, kPlayer, 100, 100, "Fire Bullet", {{"Bullet Type", "2"}, {"Use the Mouse", "false"}});
    start();
    actor(1)->say("Fire Bullet", "_customEvent_FireBullet");
    steps(1);
    actor(1)->say("Fire Bullet", "_customEvent_FireBullet");
    steps(1);
    EXPECT_FALSE(of<Design_205_205_FireBullet>(1, "Fire Bullet")._Fire);
    steps(60);
    EXPECT_EQ(ofType(kBullet).size(), 1u);
}

TEST_F(FireBullet, TheLiveBulletLimitCountsOnlyOwnBullets) {
    // With the mouse off, the held "fire" control triggers both shooters at once, and the fast
    // rate leaves the limit as the only thing holding them back.
    const Attrs a = {{"Bullet Type", "2"}, {"Limit Bullets Alive", "true"}, {"Rate Of Fire", "100"},
                     {"Use the Mouse", "false"}, {"Fire Control", "fire"}};
    place(1, kPlayer, 100, 100, "Fire Bullet", a);
    place(2, kPlayer, 300, 100, "Fire Bullet", a);
    start();
    engine_->input().keyDown(kFire);
    steps(10);
    EXPECT_EQ(ofType(kBullet).size(), 2u);  // one each
    ActorPtr mine;
    for (auto& b : ofType(kBullet))
        if (b->getActorValue("FireBullet_Creator").actor() == actor(1)) mine = b;
    // Removing shooter 1's bullet frees a place for shooter 1 alone: the next step brings the
    // total back to two while shooter 2 still counts one.
    engine_->recycleActor(mine);
    steps(1);
    EXPECT_EQ(ofType(kBullet).size(), 2u);
    EXPECT_EQ(of<Design_205_205_FireBullet>(2, "Fire Bullet")._BulletsAlive, 1);
}

TEST_F(FireBullet, AmmunitionRunsOutUntilReloadAndMayEndBelowZero) {
    place(1, kPlayer, 100, 100, "Fire Bullet",
          {{"Bullet Type", "2"}, {"Use Ammunition", "true"}, {"Rate Of Fire", "100"}});
    // Shooter 2 starts with half a round. Anything above zero allows a shot, and a shot costs a
    // full 1, so 0.5 becomes -0.5 and no second one follows, although its rate would allow one
    // within the 40 steps.
    place(2, kPlayer, 300, 100, "Fire Bullet",
          {{"Bullet Type", "3"}, {"Use Ammunition", "true"}, {"Current Ammunition", "0.5"}});
    start();
    engine_->input().pointerDown(10, 10);
    steps(20);
    // Five rounds are gone well before the 20 steps end; the reload then gives exactly five more.
    EXPECT_EQ(ofType(kBullet).size(), 5u);
    actor(1)->say("Fire Bullet", "_customEvent_Reload");
    steps(20);
    EXPECT_EQ(ofType(kBullet).size(), 10u);
    EXPECT_EQ(ofType(kFragment).size(), 1u);
    EXPECT_EQ(of<Design_205_205_FireBullet>(2, "Fire Bullet")._CurrentAmmunition, -0.5);
}

TEST_F(FireBullet, AimingModesAndOffset) {
    // `angle` is the actor's rotation in radians, while `dir` is the expected flight direction in
    // degrees.
    struct Case {
        Attrs attrs;
        std::string animation;
        double angle;
        double dir;
    };
    // The relative case turns the actor by a quarter circle and expects 90. In the animation case
    // "Fly Up Left" contains both "Up" and "Left", and the expected -90 shows that up wins.
    const Case cases[] = {
        {{{"Direction Mode", "Absolute"}, {"Direction", "90"}, {"Offset", "10"}}, "", 0, 90},
        {{{"Direction Mode", "Relative"}}, "", 1.5707963267948966, 90},
        {{{"Direction Mode", "Based on Animations"}, {"Up Animations", "Up"}, {"Left Animations", "Left"}},
         "Fly Up Left", 0, -90},
        {{{"Direction Mode", "Sideways"}, {"Fire Direction", "45"}}, "", 0, 45},
    };
    for (const auto& c : cases) {
        // Starts from fresh data, since place() would otherwise add a second actor number 1 to the
        // one from the previous case.
        data_ = behaviourData();
        Attrs a = c.attrs;
        a.push_back({"Bullet Type", "2"});
        place(1, kPlayer, 100, 100, "Fire Bullet", a);
        start();
        actor(1)->setAnimation(c.animation);
        actor(1)->setAngle(c.angle);
        engine_->input().pointerDown(10, 10);
        steps(1);
        ASSERT_EQ(ofType(kBullet).size(), 1u);
        EXPECT_EQ(direction(ofType(kBullet)[0]), c.dir);
    }
    // the last case had no offset; the first: 10 below the centre
    data_ = behaviourData();
    place(1, kPlayer, 100, 100, "Fire Bullet",
          {{"Bullet Type", "2"}, {"Direction Mode", "Absolute"}, {"Direction", "90"}, {"Offset", "10"}});
    start();
    engine_->input().pointerDown(10, 10);
    steps(1);
    // The offset is applied along the firing direction: 90 points down, so only y changes, from
    // the centre 124 to 134.
    EXPECT_NEAR(ofType(kBullet)[0]->getYCenter(), 124 + 10, 1e-9);
    EXPECT_NEAR(ofType(kBullet)[0]->getXCenter(), 112, 1e-9);
}

// Zero gives one shot and a log line in place of a second; a negative rate never makes the gun
// wait, so 100 steps give 100 fragments.
TEST_F(FireBullet, ARateOfZeroFiresOnceAndANegativeRateEveryStep) {
    place(1, kPlayer, 100, 100, "Fire Bullet", {{"Bullet Type", "2"}, {"Rate Of Fire", "0"}});
    place(2, kPlayer, 300, 100, "Fire Bullet", {{"Bullet Type", "3"}, {"Rate Of Fire", "-2"}});
    start();
    engine_->input().pointerDown(10, 10);
    steps(100);
    EXPECT_EQ(ofType(kBullet).size(), 1u);
    EXPECT_TRUE(Log::contains("Fire Bullet: \"Rate Of Fire\" 0 allows no further shot"));
    EXPECT_EQ(ofType(kFragment).size(), 100u);
}

TEST_F(FireBullet, WavesFanOutAndDriftWithoutAnAimingMode) {
    place(1, kPlayer, 100, 100, "Fire Bullet Wave", {{"Bullet Type", "2"}, {"Rate Of Fire", "100"}});
    start();
    engine_->input().pointerDown(10, 10);
    steps(3);
    auto bullets = ofType(kBullet);
    ASSERT_EQ(bullets.size(), 9u);
    // Three waves of three bullets, 30 degrees apart. Without an aiming mode each wave's centre
    // moves on by 30: around 0, then 30, then 60, which leaves _FireDirection at 90 for the next.
    const double want[] = {-30, 0, 30, 0, 30, 60, 30, 60, 90};
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(direction(bullets[i]), want[i]) << i;
    EXPECT_EQ(of<Design_203_203_FireBulletWave>(1, "Fire Bullet Wave")._FireDirection, 90);
}

TEST_F(FireBullet, WaveCountsAmmunitionPerBulletAndTruncatesTheCount) {
    // One round is enough to release the whole wave, and each of its three bullets costs one: 1 -
    // 3 = -2, after which nothing more is fired.
    place(1, kPlayer, 100, 100, "Fire Bullet Wave",
          {{"Bullet Type", "2"}, {"Use Ammunition", "true"}, {"Current Ammunition", "1"}, {"Rate Of Fire", "100"}});
    place(2, kPlayer, 300, 100, "Fire Bullet Wave",
          {{"Bullet Type", "3"}, {"Number of Bullets", "2.5"}, {"Direction Mode", "Absolute"}, {"Direction", "40"},
           {"Rate Of Fire", "0.5"}});
    start();
    engine_->input().pointerDown(10, 10);
    steps(5);
    EXPECT_EQ(ofType(kBullet).size(), 3u);
    EXPECT_EQ(of<Design_203_203_FireBulletWave>(1, "Fire Bullet Wave")._CurrentAmmunition, -2);
    auto frags = ofType(kFragment);
    ASSERT_EQ(frags.size(), 2u);
    // 2.5 is cut to two bullets, but the spread still uses the uncut number: the first lies (2.5 -
    // 1) / 2 = 0.75 gaps of 30 degrees before 40, at 17.5, and the second one gap later, at 47.5.
    EXPECT_NEAR(exactDirection(frags[0]), 40 - 0.75 * 30, 1e-9);
    EXPECT_NEAR(exactDirection(frags[1]), 40 + 0.25 * 30, 1e-9);
}

}  // namespace mw::btest
