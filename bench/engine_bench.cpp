// Physics figures: one frame (about 1.5 steps of 10 ms) against the 15.4 ms frame budget.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace mw {
namespace {

// 1000 / 65 is about 15.38 ms, so a frame covers one or two 10 ms steps.
constexpr double kFrameMs = 1000.0 / 65.0;
constexpr int kBodies = 60;
constexpr int kTimers = 2500;

// 60 bouncing crates in a walled 480 x 320 box, no gravity and no loss, so they keep colliding.
GameData bouncingData() {
    GameData d;
    d.groups = {{0, "Crates"}, {1, "Walls"}};
    // Crates meet crates and walls; no pair is listed for walls with walls.
    d.collidingGroups = {{0, 0}, {0, 1}};
    auto crate = std::make_shared<ActorType>();
    crate->id = 1;
    crate->name = "Crate";
    crate->width = crate->height = 16;
    crate->physicsMode = 0;
    crate->restitution = 1;
    crate->ignoreGravity = false;
    d.actorTypes[1] = crate;
    auto wall = std::make_shared<ActorType>();
    wall->id = 2;
    wall->name = "Wall";
    wall->physicsMode = 0;
    wall->group = 1;
    wall->mass = 0;
    d.actorTypes[2] = wall;
    // Each sized wall is a copy of the template, so changing one leaves the others alone.
    auto wallType = [&](int id, double w, double h) {
        auto t = std::make_shared<ActorType>(*wall);
        t->id = id;
        t->width = w;
        t->height = h;
        d.actorTypes[id] = t;
    };
    // This replaces the unsized template stored under id 2 above.
    wallType(2, 480, 20);
    wallType(3, 20, 320);
    SceneDef s;
    s.id = 1;
    s.name = "Bouncing";
    auto place = [&](int n, int type, double x, double y) {
        ActorPlacement p;
        p.number = n;
        p.type = type;
        p.x = x;
        p.y = y;
        s.actors.push_back(p);
    };
    // The walls sit just outside the box: this one spans y -20 to 0, and the next starts at 320.
    place(0, 2, 0, -20);
    place(1, 2, 0, 320);
    place(2, 3, -20, 0);
    place(3, 3, 480, 0);
    // Ten crates a row, numbered from 10 to stay clear of walls 0 to 3. The last, i = 59, is in
    // column 9, row 5, at (416, 260), so its 16-unit square still fits inside the box.
    for (int i = 0; i < kBodies; ++i) place(10 + i, 1, 20 + (i % 10) * 44, 20 + (i / 10) * 48);
    d.scenes[1] = s;
    return d;
}

void BM_PhysicsFrame60BodiesAnd2500Timers(benchmark::State& state) {
    Log::setEcho(false);
    Engine e(bouncingData(), nullptr);
    e.startUp(nullptr);
    e.startAt(1);
    // A fixed seed, set before the velocities are drawn, gives each run the same starting motion.
    e.seedRandom(3);
    std::vector<ActorPtr> crates;
    for (int i = 0; i < kBodies; ++i) {
        // The offset of 10 must match the numbers given out in bouncingData().
        ActorPtr a = e.getActor(10 + i);
        a->setVelocity(e.randomFloat() * 360, 20 + e.randomFloat() * 20);
        crates.push_back(a);
    }
    // repeating 5 s timers, spread so that a few fall due in every step; each pushes a crate
    for (int i = 0; i < kTimers; ++i) {
        ActorPtr a = crates[i % kBodies];
        // Delays run from 5000 to 9990 ms in 10 ms stages, and 2500 timers over 500 stages puts
        // five on each.
        e.addTimer(5000.0 + (i % 500) * 10.0, true, [a] { a->push(1, -1, 5); }, nullptr);
    }
    // These 100 frames cover about 1538 ms, so no timer has reached its 5000 ms delay yet.
    for (int i = 0; i < 100; ++i) e.frame(kFrameMs);  // settle into steady motion
    // Taken after settling, so the rate counts only steps made in the timed loop.
    const long long before = e.stepCount();
    for (auto _ : state) e.frame(kFrameMs);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(e.stepCount() - before),
                                                   benchmark::Counter::kIsRate);
    state.counters["live timers"] = static_cast<double>(e.liveTimers());
    state.counters["bodies"] = static_cast<double>(e.physics().bodyCount());
}
BENCHMARK(BM_PhysicsFrame60BodiesAnd2500Timers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
