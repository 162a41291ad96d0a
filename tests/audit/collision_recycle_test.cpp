// An actor recycled by its own collision listener still takes part in every other contact
// of that step, and is gone from the next one.
#include <map>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

GameData crowdedRoom() {
    GameData d;
    d.initScene = 1;
    d.groups = {{0, "Movers"}};
    d.collidingGroups = {{0, 0}};
    auto t = std::make_shared<ActorType>();
    t->id = 1;
    t->name = "Bullet";
    t->label = "Bullet";
    t->width = t->height = 20;
    t->physicsMode = 1;
    d.actorTypes[1] = t;
    SceneDef s;
    s.id = 1;
    s.name = "Room";
    s.hasLayout = true;
    // actor 1 overlaps 2 and 3, which are apart from each other
    for (auto [n, x] : std::map<int, double>{{1, 100}, {2, 85}, {3, 115}}) {
        ActorPlacement a;
        a.number = n;
        a.type = 1;
        a.x = x;
        a.y = 100;
        s.actors.push_back(a);
    }
    d.scenes[1] = s;
    d.sceneOrder.push_back(1);
    return d;
}

class CollisionRecycleTest : public EngineTest {};

TEST_F(CollisionRecycleTest, ARecycledActorLeavesAfterTheStepsContactsAreReported) {
    std::map<int, std::vector<long long>> seen;  // actor -> steps it met actor 1 (or, for 1, anyone)
    startWith(crowdedRoom(), 1, [&](ProgSheet& s) {
        s.addCollisionListener(s.getActor(1), [&s, &seen](const Collision& c) {
            seen[1].push_back(s.engine().stepCount());
            s.recycleActor(c.thisActor);  // at its first contact
        });
        for (int n : {2, 3})
            s.addCollisionListener(s.getActor(n), [&s, &seen, n](const Collision& c) {
                if (c.otherActor == s.getActor(1)) seen[n].push_back(s.engine().stepCount());
            });
    });
    auto bullet = engine_->getActor(1);
    steps(1);
    ASSERT_EQ(seen[2].size(), 1u);
    const long long step = seen[2].front();
    EXPECT_EQ(seen[3], std::vector<long long>{step}) << "the other contact of that step is still reported";
    EXPECT_EQ(seen[1], (std::vector<long long>{step, step})) << "to the recycled actor as well";
    EXPECT_FALSE(bullet->isAlive());
    steps(5);
    EXPECT_EQ(seen[2].size(), 1u);
    EXPECT_EQ(seen[3].size(), 1u);
    EXPECT_EQ(seen[1].size(), 2u);
}

}  // namespace
}  // namespace mw::test
