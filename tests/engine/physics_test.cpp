/*
 * A velocity of 30 must carry an actor 300 pixels, from 100 to 400, within a hundred steps.
 */
#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

class PhysicsTest : public EngineTest {};

TEST_F(PhysicsTest, SimpleBodyMovesByVelocity) {
    Engine& e = start(1);
    ActorPtr a = e.getActor(10);
    a->setXVelocity(30);  // 300 px/s
    steps(100);
    EXPECT_NEAR(a->getX(), 400, 1e-6);
}

}  // namespace
}  // namespace mw::test
