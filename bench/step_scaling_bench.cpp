// The cost of one 10 ms step per actor as the crowd grows, on the real game data: N walking
// players (a full-physics body with the walking behaviour and the player's sheet) on one
// screen, and N interface actors (simple physics, colliding with nothing). The step should
// cost the same per actor at 1600 as at 50; the reporter prints each size against the
// smallest one of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace mw {
namespace {

constexpr int kCrowdScene = 9001;
constexpr int kPlayerType = 0;       // "Player": full physics, group Players
constexpr int kArrowButtonType = 690;  // "LeftArrowButton": simple physics, group Interface
constexpr int kTurnSteps = 100;      // the walkers turn round every second

const GameData& gameData() {
    static const GameData data = [] {
        Log::setEcho(false);
        registerGame();
        return loadGameData(MW_SOURCE_DIR "/assets");
    }();
    return data;
}

// A scene of one screen with n actors of the type spread over it, overlapping as a crowd does.
GameData crowd(int type, int n, bool walkers) {
    GameData d = gameData();
    SceneDef s;
    s.id = kCrowdScene;
    s.name = "Crowd";
    for (int i = 0; i < n; ++i) {
        ActorPlacement p;
        p.number = i;
        p.type = type;
        p.x = 40 + (i * 37) % 380;
        p.y = walkers ? 60 + (i * 13) % 160 : (i * 29) % 260;
        if (walkers) {
            p.behaviors.push_back({"2 Way Horizontal Movement", true,
                                   {{"Speed", "15"}, {"Left Control", "left"}, {"Right Control", "right"},
                                    {"Right Animation", "Right Walk"}, {"Left Animation", "Left Walk"},
                                    {"Right Animation (Idle)", "Right Idle"}, {"Left Animation (Idle)", "Left Idle"}}});
            p.behaviors.push_back({"Cannot Exit Scene", true, {}});
        }
        s.actors.push_back(p);
    }
    d.scenes[kCrowdScene] = s;
    return d;
}

void stepCrowd(benchmark::State& state, int type, bool walkers) {
    const int n = static_cast<int>(state.range(0));
    auto dir = std::filesystem::temp_directory_path() / "mw-bench-crowd";
    HeadlessPlatform platform(dir.string());
    Engine e(crowd(type, n, walkers), &platform);
    e.startUp();
    e.startAt(kCrowdScene);
    e.input().pointerMove(240, 160);
    bool right = true;
    e.input().simulateKeyPress("right");
    long long steps = 0;
    auto turn = [&] {
        if (!walkers || ++steps % kTurnSteps != 0) return;
        e.input().simulateKeyRelease(right ? "right" : "left");
        right = !right;
        e.input().simulateKeyPress(right ? "right" : "left");
    };
    for (int i = 0; i < 2 * kTurnSteps; ++i) {  // into steady walking
        e.step();
        turn();
    }
    if (e.actors().size() != static_cast<size_t>(n)) state.SkipWithError("the crowd did not load whole");
    if (walkers && std::none_of(e.actors().begin(), e.actors().end(), [](const ActorPtr& a) { return a->getXVelocity() != 0; }))
        state.SkipWithError("the players do not walk");
    for (auto _ : state) {
        e.step();
        turn();
    }
    state.counters["per actor"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(n) + (walkers ? " walking players" : " interface actors"));
    std::filesystem::remove_all(dir);
}

void BM_StepWalkingPlayers(benchmark::State& state) { stepCrowd(state, kPlayerType, true); }
void BM_StepInterfaceActors(benchmark::State& state) { stepCrowd(state, kArrowButtonType, false); }

void crowdSizes(benchmark::internal::Benchmark* b) {
    for (int n = 50; n <= 1600; n *= 2) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_StepWalkingPlayers)->Apply(crowdSizes);
BENCHMARK(BM_StepInterfaceActors)->Apply(crowdSizes);

}  // namespace
}  // namespace mw
