/*
 * Builds small games in memory, steps an engine through them and compares the result with figures
 * worked out by hand. physicsGame turns a list of placements into a game of two scenes, run starts
 * it in scene 1 with an optional script hook, and actors are then read back by their number.
 * Script hooks register listeners that write into locals of the test, so those locals have to
 * outlive the stepping. Distances follow from a step of 0.01 s and from one velocity unit being 10
 * pixels a second. Later tests compare whole runs bit for bit, or compare reported contacts with a
 * plain box test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "engine/Physics.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

// Actor types of the physics game.
enum : int {
    kCrate = 1, kWall, kWalker, kGhost, kDeco, kHeavy, kSensor, kHeldCrate, kHeldWalker, kFloater, kPost,
    kLoner, kHazard, kLonerWalker
};

// Builds a 20 by 20 type that falls unless a caller changes it afterwards. Mode 0 gives full
// physics with a body in the world, 1 simple physics without one, and 2 no part in contacts. A
// mass of 0 makes a full-physics type static.
std::shared_ptr<ActorType> type(int id, const char* name, int mode, int group, double mass = 1) {
    auto t = std::make_shared<ActorType>();
    t->id = id;
    t->name = name;
    t->label = name;
    t->width = 20;
    t->height = 20;
    t->physicsMode = mode;
    t->group = group;
    t->mass = mass;
    t->ignoreGravity = false;
    return t;
}

// x and y are the top left corner, y grows downwards, and number is what getActor looks the actor
// up by.
struct Place {
    int number, type;
    double x, y;
};

// Groups: 0 movers (collide with each other and with walls), 1 walls, 2 ghosts (nothing),
// 3 loners and 4 hazards (only with each other).
GameData physicsGame(double gravityY, const std::vector<Place>& layout) {
    GameData d;
    d.initScene = 1;
    d.groups = {{0, "Movers"}, {1, "Walls"}, {2, "Ghosts"}, {3, "Loners"}, {4, "Hazards"}};
    // A pair is listed once and holds in both directions. Movers need their own {0, 0} entry to
    // meet one another; walls have no {1, 1}, so two things of group 1 pass unnoticed even when
    // they overlap.
    d.collidingGroups = {{0, 1}, {0, 0}, {3, 4}};
    d.actorTypes[kCrate] = type(kCrate, "Crate", 0, 0);
    d.actorTypes[kWall] = type(kWall, "Wall", 0, 1, 0);
    d.actorTypes[kWall]->height = 100;
    d.actorTypes[kWalker] = type(kWalker, "Walker", 1, 0);
    d.actorTypes[kGhost] = type(kGhost, "Ghost", 0, 2);
    d.actorTypes[kDeco] = type(kDeco, "Deco", 2, 0);
    d.actorTypes[kHeavy] = type(kHeavy, "Heavy", 0, 0, 2);
    // A sensor keeps the default mass of 1, so it is a moving body and would fall without
    // ignoreGravity. It shares the walls' group, which makes crates report it while still passing
    // through.
    d.actorTypes[kSensor] = type(kSensor, "Sensor", 0, 1);
    d.actorTypes[kSensor]->sensor = true;
    d.actorTypes[kSensor]->ignoreGravity = true;
    d.actorTypes[kHeldCrate] = type(kHeldCrate, "HeldCrate", 0, 0);
    d.actorTypes[kHeldCrate]->pausable = true;
    d.actorTypes[kHeldWalker] = type(kHeldWalker, "HeldWalker", 1, 0);
    d.actorTypes[kHeldWalker]->pausable = true;
    d.actorTypes[kFloater] = type(kFloater, "Floater", 0, 0);
    d.actorTypes[kFloater]->ignoreGravity = true;
    d.actorTypes[kPost] = type(kPost, "Post", 0, 0, 0);  // a static mover
    d.actorTypes[kLoner] = type(kLoner, "Loner", 0, 3, 2.5);
    // Lets the body turn, so that its inertia takes part in the bit-for-bit comparison where a
    // loner is spun.
    d.actorTypes[kLoner]->fixedRotation = false;
    d.actorTypes[kHazard] = type(kHazard, "Hazard", 0, 4, 0);
    d.actorTypes[kLonerWalker] = type(kLonerWalker, "LonerWalker", 1, 3);
    // Scene 2 stays empty and without gravity. It gives a test somewhere to switch to, where no
    // body should be left.
    for (int id : {1, 2}) {
        SceneDef s;
        s.id = id;
        s.name = "Physics " + std::to_string(id);
        s.hasLayout = true;
        s.width = 4000;
        s.height = 4000;
        s.gravityY = id == 1 ? gravityY : 0;
        if (id == 1)
            for (const auto& p : layout) {
                ActorPlacement a;
                a.number = p.number;
                a.type = p.type;
                a.x = p.x;
                a.y = p.y;
                s.actors.push_back(a);
            }
        d.scenes[id] = s;
        d.sceneOrder.push_back(id);
    }
    return d;
}

// actor looks the number up in the current engine at each call, so after another run the same call
// gives the new game's actor. A pointer kept from an earlier run would not follow.
class PhysicsTest : public EngineTest {
protected:
    Engine& run(GameData d, ProgSheet::Init init = nullptr) { return startWith(std::move(d), 1, std::move(init)); }
    ActorPtr actor(int n) { return engine_->getActor(n); }
};

// Semi-implicit Euler, as both kinds of body integrate: after n steps of dt under a constant
// acceleration acc (velocity units per second), the distance in pixels.
double distanceAfter(double acc, int n) { return acc * 0.01 * 0.01 * n * (n + 1) / 2 * 10; }

// Both integrators add gravity to the velocity first and then move by the new velocity, which is
// why the sum runs over n * (n + 1) / 2. For gravity 10 and 100 steps that is 10 * 0.0001 * 5050 *
// 10 = 50.5 px, where the continuous formula would give 50.
TEST_F(PhysicsTest, BodiesFallUnderSceneGravity) {
    struct Case {
        const char* what;
        int type;
        double gravity;
        int steps;
    };
    const Case cases[] = {
        {"full physics, one second", kCrate, 10, 100},
        {"full physics, half a second, strong gravity", kCrate, 40, 50},
        {"simple physics, one second", kWalker, 10, 100},
        {"full physics ignoring gravity", kFloater, 10, 100},
        {"no gravity in the scene", kCrate, 0, 100},
    };
    // Gravity 40 for 50 steps gives 40 * 0.0001 * 1275 * 10 = 51 px and a final speed of 40 * 50 *
    // 0.01 = 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(physicsGame(c.gravity, {{1, c.type, 100, 100}}));
        const double g = c.type == kFloater ? 0 : c.gravity;
        steps(c.steps);
        EXPECT_NEAR(actor(1)->getY(), 100 + distanceAfter(g, c.steps), 1e-3);
        EXPECT_NEAR(actor(1)->getYVelocity(), g * c.steps * 0.01, 1e-4);
        // Nothing acts sideways, so x has to come back exactly, even after the trip through a
        // body.
        EXPECT_DOUBLE_EQ(actor(1)->getX(), 100);
    }
}

// The same walker without the anchor would fall 50.5 px in these 100 steps.
TEST_F(PhysicsTest, AnchoredSimpleActorTakesNoGravity) {
    run(physicsGame(10, {{1, kWalker, 100, 100}}));
    actor(1)->anchorToScreen();
    steps(100);
    EXPECT_DOUBLE_EQ(actor(1)->getY(), 100);
}

// 30 units are 300 px a second, so 1.6 s carry the actor from 100 to 580, and -5 units take it
// from 100 up to 20. The angular velocity has no factor of ten: 1.5 * 1.6 = 2.4.
TEST_F(PhysicsTest, SimpleActorsMoveByVelocityInPixelsTimesTen) {
    run(physicsGame(0, {{1, kWalker, 100, 100}}));
    actor(1)->setXVelocity(30);  // crosses 480 px in 1.6 s
    actor(1)->setYVelocity(-5);
    actor(1)->setAngularVelocity(1.5);
    steps(160);
    EXPECT_NEAR(actor(1)->getX(), 580, 1e-6);
    EXPECT_NEAR(actor(1)->getY(), 20, 1e-6);
    EXPECT_NEAR(actor(1)->getAngle(), 2.4, 1e-9);
}

// 20 units for one second are 200 px, from 100 to 300. The tolerance is wider than for simple
// actors because the position goes through the world's own number format.
TEST_F(PhysicsTest, FullPhysicsVelocityUsesTheSameUnits) {
    run(physicsGame(0, {{1, kCrate, 100, 100}}));
    actor(1)->setVelocity(90, 20);  // 90 degrees: down
    steps(100);
    EXPECT_NEAR(actor(1)->getX(), 100, 1e-3);
    EXPECT_NEAR(actor(1)->getY(), 300, 1e-3);
}

TEST_F(PhysicsTest, PushIsAForceInEachStepItIsCalled) {
    struct Case {
        const char* what;
        int type;
        double dirX, dirY, magnitude;
        int pushedSteps, totalSteps;
        double vx, vy, dx, dy;  // expected, after totalSteps
    };
    // a = magnitude / mass; v = a * t; the direction is normalised
    const Case cases[] = {
        {"left, every step for a second", kCrate, -87, 0, 4, 100, 100, -4, 0, -distanceAfter(4, 100), 0},
        {"twice the mass, half the speed", kHeavy, -87, 0, 4, 100, 100, -2, 0, -distanceAfter(2, 100), 0},
        {"diagonal, normalised", kCrate, 3, 4, 10, 100, 100, 6, 8, distanceAfter(6, 100), distanceAfter(8, 100)},
        {"one push, then coasting", kCrate, 1, 0, 100, 1, 100, 1, 0, 100 * 0.1, 0},
        {"a simple actor is not pushed", kWalker, 1, 0, 100, 100, 100, 0, 0, 0, 0},
    };
    // The first row normalises -87 to -1, so a crate of mass 1 gains 4 * 0.01 a step and ends at
    // -4, having moved 20.2 px left. In the diagonal row (3, 4) has length 5, which makes the
    // acceleration (6, 8). A single push of 100 adds 1 unit in its own step, already moves the
    // body in that step, and so gives 100 * 0.1 = 10 px.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int pushes = 0;
        run(physicsGame(0, {{1, c.type, 1000, 1000}}), [&](ProgSheet& s) {
            s.addWhenUpdatedListener(nullptr, [&, a = s.getActor(1)](double) {
                // The counter goes on rising after the last push, so the force acts in the first
                // pushedSteps updates and the rest of the run is coasting.
                if (pushes++ < c.pushedSteps) a->push(c.dirX, c.dirY, c.magnitude);
            });
        });
        steps(c.totalSteps);
        EXPECT_NEAR(actor(1)->getXVelocity(), c.vx, 1e-4);
        EXPECT_NEAR(actor(1)->getYVelocity(), c.vy, 1e-4);
        EXPECT_NEAR(actor(1)->getX() - 1000, c.dx, 1e-2);
        EXPECT_NEAR(actor(1)->getY() - 1000, c.dy, 1e-2);
    }
}

// The change of speed is magnitude / mass along the normalised direction: 3 on mass 2 gives 1.5,
// and the length of (0, -5) plays no part. For (-1, 1) a magnitude of sqrt(2) leaves exactly 1 on
// each axis. A zero direction cannot be normalised and has to leave the body still rather than
// produce a NaN.
TEST_F(PhysicsTest, ApplyImpulseChangesVelocityOnce) {
    struct Case {
        const char* what;
        int type;
        double dirX, dirY, magnitude;
        double vx, vy;
    };
    const Case cases[] = {
        {"up on one kilogram", kCrate, 0, -1, 3, 0, -3},
        {"up on two kilograms", kHeavy, 0, -5, 3, 0, -1.5},
        {"diagonal", kCrate, -1, 1, std::sqrt(2.0), -1, 1},
        {"no direction does nothing", kCrate, 0, 0, 5, 0, 0},
        {"a simple actor is not moved", kWalker, 0, -1, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(physicsGame(0, {{1, c.type, 1000, 1000}}));
        actor(1)->applyImpulse(c.dirX, c.dirY, c.magnitude);
        // One second of coasting turns v units into v * 10 px, so an impulse that acted again in a
        // later step would show in both speed and distance.
        steps(100);  // applied in the first step only
        EXPECT_NEAR(actor(1)->getXVelocity(), c.vx, 1e-4);
        EXPECT_NEAR(actor(1)->getYVelocity(), c.vy, 1e-4);
        EXPECT_NEAR(actor(1)->getX() - 1000, c.vx * 10, 1e-2);
        EXPECT_NEAR(actor(1)->getY() - 1000, c.vy * 10, 1e-2);
    }
}

// With gravity back on, 50 steps give a speed of 10 * 50 * 0.01 = 5 and a fall of 12.75 px.
// Switched off again, the actor drifts 0.5 px a step, hence 5 px in 10 steps. The fall must start
// from zero speed, so nothing may have built up while gravity was ignored.
TEST_F(PhysicsTest, IgnoreGravitySwitch) {
    for (int t : {kCrate, kWalker}) {
        SCOPED_TRACE(t);
        run(physicsGame(10, {{1, t, 100, 100}}));
        ActorPtr a = actor(1);
        a->setIgnoreGravity(true);
        steps(50);
        EXPECT_NEAR(a->getY(), 100, 1e-3);
        EXPECT_NEAR(a->getYVelocity(), 0, 1e-6);
        a->setIgnoreGravity(false);
        steps(50);
        EXPECT_NEAR(a->getYVelocity(), 5, 1e-4);
        EXPECT_NEAR(a->getY(), 100 + distanceAfter(10, 50), 1e-3);
        a->setIgnoreGravity(true);  // keeps its speed, gains no more
        double y = a->getY();
        steps(10);
        EXPECT_NEAR(a->getYVelocity(), 5, 1e-4);
        EXPECT_NEAR(a->getY(), y + 5, 1e-3);
    }
}

// The two vectors grow together: steps[i] is the step in which records[i] was reported.
struct Seen {
    std::vector<long long> steps;
    std::vector<Collision> records;
};

// Stores references to both the sheet and seen, so both must still exist while the engine steps.
// One entry is added per report, so two reports in one step leave the same step number twice.
void watch(ProgSheet& s, int n, Seen& seen) {
    s.addCollisionListener(s.getActor(n), [&seen, &s](const Collision& c) {
        seen.steps.push_back(s.engine().stepCount());
        seen.records.push_back(c);
    });
}

// Holds for 30, 31, 32 but neither for 30, 32 (a gap) nor for 30, 30 (reported twice). An empty
// list passes, so callers check that there were contacts first.
bool everyStep(const std::vector<long long>& v) {
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i] != v[i - 1] + 1) return false;
    return true;
}

TEST_F(PhysicsTest, ContactsAreReportedToBothActorsEveryStepTheyLast) {
    // actor 1 (left) moves right through or against actor 2
    struct Case {
        const char* what;
        int mover, target;
        double gap;         // pixels between them at the start
        double speed;       // velocity units
        long long first;    // step of the first contact
        long long last;     // last step with a contact (-1: lasts to the end)
    };
    // The mover's right edge starts at 120 and the target's left edge at 149.5. At 1 px a step the
    // edges cross in step 30 (150), and the mover's left edge is last within the target's right
    // edge of 169.5 in step 69 (169). The half pixel keeps the boxes from ever meeting edge to
    // edge, where rounding would decide the step.
    const Case cases[] = {
        // 1 px per step: the boxes overlap from step 30 until the mover is through at step 70
        {"simple through simple", kWalker, kWalker, 29.5, 10, 30, 69},
        {"simple through a body", kWalker, kCrate, 29.5, 10, 30, 69},
        {"body through a sensor", kCrate, kSensor, 29.5, 10, 30, 69},
        {"body against a wall it cannot pass", kCrate, kWall, 29.5, 10, 30, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Seen s1, s2;
        // A wall at 60 spans 60 to 160, so its middle lies level with that of the mover, 110, and
        // the contact is plainly on the sides.
        const double ty = c.target == kWall ? 60 : 100;  // the wall is 100 px tall
        run(physicsGame(0, {{1, c.mover, 100, 100}, {2, c.target, 120 + c.gap, ty}}), [&](ProgSheet& s) {
            watch(s, 1, s1);
            watch(s, 2, s2);
            // every step, as a walking behaviour does: a wall stops it again each time
            s.addWhenUpdatedListener(nullptr, [a = s.getActor(1), v = c.speed](double) { a->setXVelocity(v); });
        });
        // Sets the speed ahead of the first step, so the count of 1 px a step starts at step 1
        // wherever in a step the update listener runs.
        actor(1)->setXVelocity(c.speed);
        steps(100);
        ASSERT_FALSE(s1.steps.empty());
        // Both actors must be told in the same steps. The sides are named from the receiving
        // actor's view, so the mover sees its right side touched and the target its left.
        EXPECT_EQ(s1.steps, s2.steps);
        EXPECT_EQ(s1.steps.front(), c.first);
        EXPECT_TRUE(everyStep(s1.steps));
        EXPECT_EQ(s1.steps.back(), c.last < 0 ? 100 : c.last);
        const Collision& a = s1.records.front();
        EXPECT_EQ(a.thisActor, actor(1));
        EXPECT_EQ(a.otherActor, actor(2));
        EXPECT_TRUE(a.thisFromRight);
        EXPECT_FALSE(a.thisFromLeft || a.thisFromTop || a.thisFromBottom);
        EXPECT_TRUE(a.otherFromLeft);
        const Collision& b = s2.records.front();
        EXPECT_EQ(b.thisActor, actor(2));
        EXPECT_EQ(b.otherActor, actor(1));
        EXPECT_TRUE(b.thisFromLeft);
        EXPECT_FALSE(b.thisFromRight || b.thisFromTop || b.thisFromBottom);
    }
}

// The floor's top is at 100 and the crate is 20 tall, so it comes to rest at 80. Falling those 80
// px takes about 126 steps, which leaves some 70 for resting. The crate overlaps the floor by just
// 10 px in width, which is enough to carry it.
TEST_F(PhysicsTest, LandingTouchesTheBottomOfTheFallerAndTheTopOfTheFloor) {
    Seen faller, floor;
    run(physicsGame(10, {{1, kCrate, 100, 0}, {2, kWall, 90, 100}}), [&](ProgSheet& s) {
        watch(s, 1, faller);
        watch(s, 2, floor);
    });
    steps(200);
    ASSERT_FALSE(faller.records.empty());
    EXPECT_NEAR(actor(1)->getY(), 80, 0.5);  // resting on the floor
    EXPECT_TRUE(faller.records.back().thisFromBottom);
    EXPECT_TRUE(floor.records.back().thisFromTop);
    // A bounce would leave a gap in the step numbers, so this also checks that the crate stays
    // down once it has landed.
    EXPECT_TRUE(everyStep(faller.steps));
    EXPECT_EQ(faller.steps.back(), 200);
}

// The boxes overlap by 10 by 15 px, so position never decides a row; groups and modes do. Deco is
// in the movers' group and would meet the walker if its mode did not keep it out. Box2D makes no
// contacts between two static bodies, so the row with two posts needs an answer from outside the
// world.
TEST_F(PhysicsTest, ContactsNeedCollidingGroupsAndScripts) {
    struct Case {
        const char* what;
        int a, b;
        bool contact;
    };
    const Case cases[] = {
        {"movers collide", kCrate, kCrate, true},
        {"mover and walker collide", kCrate, kWalker, true},
        {"ghost meets nothing", kGhost, kCrate, false},
        {"ghost and walker", kWalker, kGhost, false},
        {"walls do not meet walls", kWall, kSensor, false},
        {"no scripts, no contacts", kWalker, kDeco, false},
        {"two static bodies", kPost, kPost, true},
        {"a static body and a crate", kPost, kCrate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int count = 0;
        run(physicsGame(0, {{1, c.a, 100, 100}, {2, c.b, 110, 105}}), [&](ProgSheet& s) {
            s.addCollisionListener(s.getActor(1), [&](const Collision&) { ++count; });
        });
        steps(3);
        EXPECT_EQ(count > 0, c.contact) << count;
    }
}

// The listener's first type decides who is thisActor, whatever the actors' numbers are: for crate
// then walker it is actor 2. One overlapping pair therefore calls both listeners once in each of
// the 5 steps.
TEST_F(PhysicsTest, ContactsAreReportedByTypePair) {
    int crateFirst = 0, walkerFirst = 0;
    ActorPtr seenThis;
    run(physicsGame(0, {{1, kWalker, 100, 100}, {2, kCrate, 110, 100}}), [&](ProgSheet& s) {
        s.addSceneCollisionListener(s.getActorType(kCrate), s.getActorType(kWalker), [&](const Collision& c) {
            ++crateFirst;
            seenThis = c.thisActor;
        });
        s.addSceneCollisionListener(s.getActorType(kWalker), s.getActorType(kCrate), [&](const Collision&) { ++walkerFirst; });
    });
    steps(5);
    EXPECT_EQ(crateFirst, 5);
    EXPECT_EQ(walkerFirst, 5);
    EXPECT_EQ(seenThis, actor(2));
}

// 20 units are 2 px a step, so the 80 px gap closes at about step 40 and the remaining steps show
// the result of the hit.
TEST_F(PhysicsTest, BodiesCollideAndPushEachOther) {
    run(physicsGame(0, {{1, kCrate, 100, 100}, {2, kCrate, 200, 100}}));
    actor(1)->setXVelocity(20);
    steps(200);
    // the second crate took the speed; nothing passed through anything
    EXPECT_GT(actor(2)->getXVelocity(), 1);
    // Right edge of the first against left edge of the second, with half a pixel allowed for the
    // overlap the solver leaves.
    EXPECT_LE(actor(1)->getX() + 20, actor(2)->getX() + 0.5);
}

TEST_F(PhysicsTest, PauseHoldsPausableActors) {
    run(physicsGame(10, {{1, kHeldCrate, 100, 100}, {2, kHeldWalker, 200, 100}, {3, kCrate, 300, 100}}));
    steps(10);
    // After 10 steps the crates fall at speed 1. In the 50 paused steps the one that is not
    // pausable covers 5 px from that speed and 12.75 px from gravity, well over the 10 asked for
    // below.
    const double y1 = actor(1)->getY(), y2 = actor(2)->getY(), y3 = actor(3)->getY();
    engine_->pause();
    steps(50);
    EXPECT_DOUBLE_EQ(actor(1)->getY(), y1);
    EXPECT_DOUBLE_EQ(actor(2)->getY(), y2);
    EXPECT_GT(actor(3)->getY(), y3 + 10);  // not pausable: falls on
    engine_->unpause();
    // Read before the next step, so the difference is a single step of gravity: 10 * 0.01 = 0.1.
    const double v1 = actor(1)->getYVelocity();
    steps(1);
    EXPECT_GT(actor(1)->getY(), y1);
    EXPECT_GT(actor(2)->getY(), y2);
    EXPECT_NEAR(actor(1)->getYVelocity(), v1 + 0.1, 1e-4);  // kept the speed it had
}

// The actor answers with its new place at once, while the body takes it over in the next step.
// Once there, ten idle steps must not let x creep through repeated conversion between the actor's
// doubles and the world's floats, hence the exact comparison at the end.
TEST_F(PhysicsTest, ScriptMovesTakeEffectInTheNextStep) {
    run(physicsGame(0, {{1, kCrate, 100, 100}}));
    actor(1)->setLocation(500, 40);
    actor(1)->setAngle(1.0);
    EXPECT_DOUBLE_EQ(actor(1)->getX(), 500);
    steps(1);
    EXPECT_NEAR(actor(1)->getX(), 500, 1e-3);
    EXPECT_NEAR(actor(1)->getY(), 40, 1e-3);
    EXPECT_NEAR(actor(1)->getAngle(), 1.0, 1e-6);
    steps(10);
    EXPECT_DOUBLE_EQ(actor(1)->getX(), 500);  // a resting body keeps its exact place
}

// Two crates and the wall have bodies; the walker and the deco have none, which makes 3. The
// crates overlap by 10 px, so a body left behind by the recycled one would push the other off its
// exact x of 100. Coming back to scene 1 builds its whole layout again, the recycled crate
// included.
TEST_F(PhysicsTest, BodiesLeaveWithTheirActorsAndScenes) {
    Engine& e = run(physicsGame(0, {{1, kCrate, 100, 100}, {2, kCrate, 110, 100}, {3, kWalker, 0, 0},
                                    {4, kDeco, 0, 0}, {5, kWall, 0, 0}}));
    EXPECT_EQ(e.physics().bodyCount(), 3u);
    e.recycleActor(actor(2));
    EXPECT_EQ(e.physics().bodyCount(), 2u);
    steps(5);  // the crate left behind touches nothing
    EXPECT_DOUBLE_EQ(actor(1)->getX(), 100);
    e.switchNow(2);
    EXPECT_EQ(e.physics().bodyCount(), 0u);
    e.switchNow(1);
    EXPECT_EQ(e.physics().bodyCount(), 3u);
    steps(5);
}

// 1e300 fits a double but not a float, so passed on unchecked it would turn into infinity inside
// the world. Actor 2 is the witness: it has to fall its ordinary 0.55 px in 10 steps, to 100.55.
TEST_F(PhysicsTest, OutOfRangeValuesNeverReachTheWorld) {
    run(physicsGame(10, {{1, kCrate, 100, 100}, {2, kCrate, 300, 100}}));
    actor(1)->setX(1e300);
    actor(1)->setXVelocity(-1e300);
    actor(1)->push(1, 0, 1e300);
    actor(1)->applyImpulse(0, 1, 1e300);
    actor(1)->setXVelocity(std::nan(""));  // refused by the actor itself
    steps(10);
    EXPECT_TRUE(std::isfinite(actor(2)->getY()));
    EXPECT_NEAR(actor(2)->getY(), 100 + distanceAfter(10, 10), 1e-3);
    // With ordinary values set again the first body has to be usable. Its vertical speed is not
    // reset after the huge impulse, so y is just required to be finite.
    actor(1)->setLocation(50, 50);
    actor(1)->setXVelocity(0);
    steps(1);
    EXPECT_NEAR(actor(1)->getX(), 50, 1e-3);
    EXPECT_TRUE(std::isfinite(actor(1)->getY()));
}

// A hash of every actor's state, bit for bit.
std::uint64_t stateHash(const Engine& e) {
    // Mixes the eight bytes of each value, lowest first, by xor and multiply. The order counts, so
    // two actors that trade places in the list change the result, and so does 0.0 turning into
    // -0.0.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (const auto& a : e.actors()) {
        mix(a->getX());
        mix(a->getY());
        mix(a->getXVelocity());
        mix(a->getYVelocity());
        mix(a->getAngle());
        mix(a->getAngularVelocity());
    }
    return h;
}

TEST_F(PhysicsTest, APhysicsSceneRunsTheSameTwice) {
    std::vector<Place> layout;
    int n = 1;
    // Thirty crates in 6 columns and 5 rows, each third one heavy, take numbers 1 to 30. The
    // walkers get 31 to 36 and the walls 37 and 38, so the listeners below cover whatever is not a
    // wall.
    for (int i = 0; i < 30; ++i) layout.push_back({n++, i % 3 == 0 ? kHeavy : kCrate, 40.0 + (i % 6) * 60, 40.0 + (i / 6) * 40});
    for (int i = 0; i < 6; ++i) layout.push_back({n++, kWalker, 30.0 + i * 70, 300});
    layout.push_back({n++, kWall, 0, 0});
    layout.push_back({n++, kWall, 420, 0});
    auto once = [&](std::uint64_t& start) {
        int contacts = 0;
        run(physicsGame(10, layout), [&](ProgSheet& s) {
            for (int k = 1; k <= 36; ++k)
                s.addCollisionListener(s.getActor(k), [&](const Collision&) { ++contacts; });
        });
        // The same seed gives both runs the same starting speeds. The factor 40 and offset -20
        // spread a number between 0 and 1 over -20 to 20.
        engine_->seedRandom(7);
        for (const auto& a : engine_->actors()) {
            a->setXVelocity(engine_->randomFloat() * 40 - 20);
            a->setYVelocity(engine_->randomFloat() * 40 - 20);
        }
        start = stateHash(*engine_);
        steps(500);
        EXPECT_GT(contacts, 0);
        return std::pair(stateHash(*engine_), contacts);
    };
    std::uint64_t start1 = 0, start2 = 0;
    auto first = once(start1);
    auto second = once(start2);
    // Equal starts place a later difference in the stepping rather than the set-up. The next check
    // makes sure the scene moved at all, since two frozen runs would agree as well.
    EXPECT_EQ(start1, start2);
    EXPECT_NE(first.first, start1);
    EXPECT_EQ(first, second);
}


TEST_F(PhysicsTest, OnlyBodiesThatCanMeetABodyPresentAreInTheBroadPhase) {
    struct Case {
        const char* what;
        std::vector<Place> layout;
        size_t bodies, inBroadPhase;
    };
    // What counts is whether a colliding group is present, not how near it is: a hazard at 900
    // brings in loners at 100. A lone crate counts because movers collide with their own group,
    // while ghosts have no partner and stay out. bodyCount includes them in either case.
    const Case cases[] = {
        {"loners alone", {{1, kLoner, 100, 100}, {2, kLoner, 110, 100}, {3, kLoner, 120, 100}}, 3, 0},
        {"a hazard with them", {{1, kLoner, 100, 100}, {2, kLoner, 110, 100}, {3, kHazard, 900, 900}}, 3, 3},
        {"a hazard alone", {{1, kHazard, 100, 100}, {2, kHazard, 200, 100}}, 2, 0},
        {"ghosts never", {{1, kGhost, 100, 100}, {2, kCrate, 110, 100}, {3, kGhost, 100, 100}}, 3, 1},
        {"walls with a crate", {{1, kWall, 0, 0}, {2, kCrate, 300, 0}, {3, kWall, 600, 0}}, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine& e = run(physicsGame(0, c.layout));
        EXPECT_EQ(e.physics().bodyCount(), c.bodies);
        EXPECT_EQ(e.physics().broadPhaseCount(), c.inBroadPhase);
    }
    // the first hazard created later brings the loners in with it
    Engine& e = run(physicsGame(0, {{1, kLoner, 100, 100}, {2, kLoner, 110, 100}, {3, kGhost, 0, 0}}));
    steps(3);
    EXPECT_EQ(e.physics().broadPhaseCount(), 0u);
    // The count rises at once, without a step in between. The two loners and the new hazard make
    // 3, and the ghost remains outside.
    e.createRecycledActor(e.getActorType(kHazard), 900, 900, Layer::Front);
    EXPECT_EQ(e.physics().broadPhaseCount(), 3u);
}

// Every step's state of actor 1, bit for bit.
std::vector<std::uint64_t> trajectory(Engine& e, const std::function<void(int)>& each, int n) {
    // Six values are added per step, so index i belongs to step i / 6 and value i % 6. Bits are
    // kept instead of doubles because 0.0 == -0.0 would hide a difference and a NaN would not
    // equal itself.
    std::vector<std::uint64_t> out;
    for (int i = 0; i < n; ++i) {
        // The script acts before the frame, so what it does at i already shows in the values
        // stored for step i.
        each(i);
        e.frame(Engine::kStepMs);
        const ActorPtr a = e.getActor(1);
        for (double v : {a->getX(), a->getY(), a->getXVelocity(), a->getYVelocity(), a->getAngle(),
                         a->getAngularVelocity()}) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            out.push_back(bits);
        }
    }
    return out;
}

// Runs the same script twice for each size and gravity, once with a distant hazard that puts the
// loner in the broad phase and once without. Leaving a body out is meant to save work and must not
// change a single bit of its motion.
TEST_F(PhysicsTest, ABodyOutOfTheBroadPhaseMovesAndRestsExactlyAsOneInIt) {
    // pushed, kicked, spun, brought to rest, moved while at rest: what a body's mass, inertia
    // and centre decide, and the steps a resting body may be spared
    auto drive = [&](int i) {
        ActorPtr a = actor(1);
        // Pushes fall on steps 0, 7, 14 and so on up to 56, with an impulse, a spin and a jump
        // mixed in between.
        if (i < 60 && i % 7 == 0) a->push(1, -0.5, 40);
        if (i == 20) a->applyImpulse(-1, 0, 3);
        if (i == 30) a->setAngularVelocity(2.5);
        if (i == 45) a->setLocation(-a->getWidth() / 2 + 0.25, -a->getHeight() / 2 - 0.5);  // about the origin,
        if (i == 50) a->setXVelocity(-0.5);  // where the rounding of a body's centre shows most
        if (i == 60) {
            a->setVelocity(0, 0);
            a->setAngularVelocity(0);
        }
        // Without gravity the body has been at rest since step 60, so this moves a resting body,
        // and the push at 100 has to set it going again.
        if (i == 80) a->setLocation(120.5, 60.25);
        if (i == 100) a->push(0, 1, 25);
        // In the run without a hazard this brings the loner into the broad phase in mid-motion,
        // where the change must leave no trace.
        if (i == 110) engine_->createRecycledActor(engine_->getActorType(kHazard), 3000, 3000, Layer::Front);
        if (i == 120) a->setYVelocity(0);
    };
    // sizes whose box has its mass centre a hair off the middle, and one exactly in it
    const std::pair<double, double> sizes[] = {{32, 80}, {23, 71}, {37, 61}, {48, 96}};
    for (double gravity : {10.0, 0.0})
        for (const auto& [w, h] : sizes) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", gravity " + std::to_string(gravity));
            // w and h are structured bindings, which a C++17 lambda cannot capture directly, so
            // they are copied in under their own names.
            auto game = [&, w = w, h = h](std::vector<Place> layout) {
                GameData d = physicsGame(gravity, layout);
                d.actorTypes[kLoner]->width = w;
                d.actorTypes[kLoner]->height = h;
                return d;
            };
            run(game({{1, kLoner, 100, 100}, {2, kHazard, 3500, 3500}}));
            // Checks that the two runs really differ in this respect; otherwise the comparison
            // below would prove nothing.
            ASSERT_EQ(engine_->physics().broadPhaseCount(), 2u);
            const auto inIt = trajectory(*engine_, drive, 150);
            run(game({{1, kLoner, 100, 100}}));
            ASSERT_EQ(engine_->physics().broadPhaseCount(), 0u);
            const auto outOfIt = trajectory(*engine_, drive, 150);  // joins the broad phase at step 110
            EXPECT_EQ(engine_->physics().broadPhaseCount(), 2u);
            ASSERT_EQ(inIt.size(), outOfIt.size());
            // Stops at the first difference. Index 661, for example, is step 110, value 1, which
            // is y.
            for (size_t i = 0; i < inIt.size(); ++i)
                ASSERT_EQ(inIt[i], outOfIt[i]) << "step " << i / 6 << ", value " << i % 6;
        }
}

// The hazard's top edge is at 120, exactly the loner's bottom edge, so touching without overlap
// already counts. One report per step gives 1 and then 4.
TEST_F(PhysicsTest, AHazardCreatedOnALonerTouchesItInTheNextStep) {
    int contacts = 0;
    Engine& e = run(physicsGame(0, {{1, kLoner, 100, 100}}), [&](ProgSheet& s) {
        s.addCollisionListener(s.getActor(1), [&](const Collision&) { ++contacts; });
    });
    steps(5);
    e.createRecycledActor(e.getActorType(kHazard), 105, 120, Layer::Front);
    steps(1);
    EXPECT_EQ(contacts, 1);
    steps(3);
    EXPECT_EQ(contacts, 4);
}

// With two static bodies and nothing that moves, the speed set by the script still has to read
// back as 0 after a step, and the post must stay where it was.
TEST_F(PhysicsTest, AStaticBodyReadsBackNoVelocityInAWorldOfStaticBodies) {
    run(physicsGame(0, {{1, kPost, 100, 100}, {2, kHazard, 300, 100}}));
    actor(1)->setXVelocity(5);
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    EXPECT_EQ(actor(1)->getX(), 100);
}

// Type 91 + g belongs to group g, so the actors are in groups 10, 27, 28 and 29. If bits were
// shared 16 groups apart, 10 would have the bit of 26, which does collide with 27, and the first
// overlapping pair would be reported by mistake.
TEST_F(PhysicsTest, MoreCollidingGroupsThanFilterBitsPairExactlyTheListedOnes) {
    // groups 10..29, each colliding with the next: more than Box2D's 16 category bits
    GameData d = physicsGame(0, {{1, 101, 100, 100}, {2, 118, 105, 100}, {3, 119, 300, 100}, {4, 120, 305, 100}});
    for (int g = 10; g < 30; ++g) {
        d.groups.push_back({g, "Chain " + std::to_string(g)});
        // The last group has no successor, so 29 collides with 28 alone.
        if (g + 1 < 30) d.collidingGroups.push_back({g, g + 1});
        d.actorTypes[91 + g] = type(91 + g, "Link", 0, g);
    }
    std::vector<int> touched;
    run(std::move(d), [&](ProgSheet& s) {
        for (int n = 1; n <= 4; ++n)
            s.addCollisionListener(s.getActor(n), [&touched, n](const Collision&) { touched.push_back(n); });
    });
    steps(1);
    // 10 and 27 never meet; 28 and 29 do
    EXPECT_EQ(touched, (std::vector<int>{3, 4}));
}

TEST_F(PhysicsTest, BoxContactsInACrowdAreExactlyTheTouchingPairsThatCollide) {
    // simple actors, static and moving bodies of groups that collide, and of groups that do not
    const int kinds[] = {kWalker, kPost, kCrate, kGhost, kLonerWalker, kHazard, kWall};
    std::vector<Place> layout;
    engine_.reset();
    // A fixed seed gives the same crowd on each run. The braces below evaluate from left to right,
    // so kind, x and y draw their numbers in a fixed order.
    std::mt19937 rng(11);
    for (int n = 1; n <= 120; ++n)
        layout.push_back({n, kinds[rng() % 7], static_cast<double>(rng() % 400), static_cast<double>(rng() % 200)});
    // Holds ordered pairs, listener first, so a contact told to just one of the two actors leaves
    // the mirrored pair missing.
    std::set<std::pair<int, int>> reported;
    Engine& e = run(physicsGame(0, layout), [&](ProgSheet& s) {
        for (int n = 1; n <= 120; ++n)
            s.addCollisionListener(s.getActor(n), [&reported, n](const Collision& c) {
                reported.insert({n, c.otherActor->number()});
            });
    });
    steps(1);
    const GameData& d = e.data();
    // Simple actors and static bodies: a pair made of these is expected to follow the plain box
    // test below exactly.
    auto boxAnswered = [&](const ActorPtr& a) { return a->physicsMode() == 1 || a->getType()->mass <= 0; };
    int expected = 0;
    for (int i = 1; i <= 120; ++i)
        for (int j = 1; j <= 120; ++j) {
            ActorPtr a = actor(i), b = actor(j);
            if (i == j || !boxAnswered(a) || !boxAnswered(b) || a->physicsMode() == 2 || b->physicsMode() == 2)
                continue;  // pairs with a moving body are the world's, checked above
            // The comparison includes equality, so boxes at 100 and 120 with a width of 20 do
            // touch. Coordinates are whole numbers, and without gravity or speed these actors have
            // not moved since the step that reported them.
            const bool touch = std::min(a->getX() + a->getWidth(), b->getX() + b->getWidth()) >= std::max(a->getX(), b->getX()) &&
                               std::min(a->getY() + a->getHeight(), b->getY() + b->getHeight()) >= std::max(a->getY(), b->getY());
            const bool collide = d.groupsCollide(a->getType()->group, b->getType()->group);
            EXPECT_EQ(reported.count({i, j}) == 1, touch && collide) << i << " and " << j;
            expected += touch && collide;
        }
    // Keeps the test from passing on a crowd in which hardly anything touches. Each touching pair
    // counts twice here, as (i, j) and (j, i).
    EXPECT_GT(expected, 10);
}

}  // namespace
}  // namespace mw::test
