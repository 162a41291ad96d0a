/*
 * Sends an actor over each edge of a 960 by 640 scene and checks where it ends up and which part
 * of its velocity survives.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class CannotExitScene : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        scene(1).width = 960;
        scene(1).height = 640;
        data_.actorTypes[9] = makeType(9, "Wide", 1000, 10);
    }
};

TEST_F(CannotExitScene, CannotExitSceneAtEachEdge) {
    struct Case {
        int type;
        double x, y, vx, vy;
        double ex, ey, evx, evy;
    };
    // Only the velocity across the crossed edge is zeroed. Exactly on the edge is not across it,
    // so the box at 0, 0 keeps both. The 1000 wide actor is aligned to the right edge, 960 - 1000
    // = -40, and not pushed back to 0.
    const Case cases[] = {
        {kBox, -3, 100, -5, 2, 0, 100, 0, 2},      {kBox, 100, -1, 3, -4, 100, 0, 3, 0},
        {kBox, 945, 100, 5, 2, 940, 100, 0, 2},    {kBox, 100, 630, 3, 4, 100, 620, 3, 0},
        {kBox, 0, 0, -5, -5, 0, 0, -5, -5},        {9, 0, 100, 0, 0, -40, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Only the actors are cleared, because fresh data would lose the scene size and type 9
        // from SetUp.
        data_.scenes[1].actors.clear();
        place(1, c.type, c.x, c.y, "Cannot Exit Scene");
        start();
        actor(1)->setXVelocity(c.vx);
        actor(1)->setYVelocity(c.vy);
        actor(1)->setLocation(c.x - c.vx * 0.1, c.y - c.vy * 0.1);  // the step's travel lands it on (x, y) before the check
        steps(1);
        EXPECT_NEAR(actor(1)->getX(), c.ex, 1e-9);
        EXPECT_NEAR(actor(1)->getY(), c.ey, 1e-9);
        EXPECT_EQ(actor(1)->getXVelocity(), c.evx);
        EXPECT_EQ(actor(1)->getYVelocity(), c.evy);
    }
}

}  // namespace mw::btest
