/*
 * Kills an actor and examines the fragments and the explosion left in its place. The random values
 * are recomputed from the engine's seed, so each fragment's position, speed and spin can be
 * checked exactly.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include <cmath>
#include <random>

namespace mw::btest {

class ExplodeOnDeath : public BehaviourTest {};

TEST_F(ExplodeOnDeath, FragmentsFlyFromTheCentreWithSeededDirectionsSpeedsAndSpins) {
    place(1, kBox, 100, 60, "Explode On Death",
          {{"Fragment Actor Type", "3"}, {"Explosion Actor Type", "4"}, {"Offset", "20"}});
    start();
    actor(1)->die();
    auto frags = ofType(kFragment);
    ASSERT_EQ(frags.size(), 5u);
    // the same draws, in the same order: direction, speed, spin
    std::mt19937_64 rng(7);
    // Relies on the fragments being listed in the order they were created, and on nothing else
    // drawing from the engine's generator beforehand; an extra draw would shift all the expected
    // values.
    for (const auto& f : frags) {
        const double dir = static_cast<double>(std::uniform_int_distribution<long long>(0, 360)(rng));
        const double r = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        const double s = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        const double d = dir * 3.141592653589793 / 180;
        // The box's centre is 110, 70, and each fragment starts 20 away from it along its own
        // direction.
        EXPECT_NEAR(f->getXCenter(), 110 + 20 * std::cos(d), 1e-9);
        EXPECT_NEAR(f->getYCenter(), 70 + 20 * std::sin(d), 1e-9);
        // Speeds run from 5 to 15; spins from -360 to 360 degrees, converted to radians.
        EXPECT_NEAR(std::hypot(f->getXVelocity(), f->getYVelocity()), 5 + r * 10, 1e-9);
        EXPECT_NEAR(f->getAngularVelocity(), (2 * s * 360 - 360) * 3.141592653589793 / 180, 1e-9);
    }
    auto boom = ofType(kExplosion);
    ASSERT_EQ(boom.size(), 1u);
    // The explosion is created after the fragments, so it is the last created actor.
    EXPECT_EQ(engine_->getLastCreatedActor(), boom[0]);
    EXPECT_EQ(boom[0]->getXCenter(), 110);
    EXPECT_EQ(boom[0]->getYCenter(), 70);
    EXPECT_EQ(boom[0]->getXVelocity(), 0);
}

TEST_F(ExplodeOnDeath, TheCountIsCutAndBadCountsMakeNone) {
    struct Case {
        const char* count;
        size_t fragments;
    };
    const Case cases[] = {{"2.9", 2}, {"0", 0}, {"-3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        data_ = behaviourData();
        place(1, kBox, 100, 60, "Explode On Death",
              {{"Fragment Actor Type", "3"}, {"Explosion Actor Type", "4"}, {"Number of Fragments", c.count}});
        place(2, kBox, 200, 60, "Explode On Death", {{"Fragment Actor Type", "3"}}, 1, false);
        start();
        actor(1)->die();
        actor(2)->die();  // disabled: nothing
        EXPECT_EQ(ofType(kFragment).size(), c.fragments);
        // The explosion does not depend on the fragment count: it appears even when there are
        // none.
        EXPECT_EQ(ofType(kExplosion).size(), 1u);
    }
}

}  // namespace mw::btest
