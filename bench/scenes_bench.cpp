// Headless frames of the game's busiest scenes, and the whole story, on the real game data,
// against the 15.4 ms frame budget of 65 fps.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenario/ScenarioRunner.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65.0;
constexpr int kSetUpFrames = 65;     // the first second of a visit is set-up, not counted
constexpr int kVisitFrames = 1170;   // then 18 s, the length of the longest timed cut-scene
constexpr int kPlayerType = 0;

// Frames played in one scene only: whenever the scene is about to leave (walking through its
// door, say) or a visit has run its course, the scene starts again, untimed.
void BM_SceneFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    Log::setEcho(false);
    registerGame();
    auto dir = std::filesystem::temp_directory_path() / "mw-bench-scene-saves";
    HeadlessPlatform platform(dir.string());
    Engine e(loadGameData(MW_SOURCE_DIR "/assets"), &platform);
    e.startUp();
    auto frame = [&] {
        platform.advance(kFrameMs);
        e.frame(kFrameMs);
    };
    int inVisit = 0;
    std::string walk;
    auto visit = [&] {
        if (!walk.empty()) e.input().simulateKeyRelease(walk);
        e.switchNow(scene);
        // the player, where the scene has one, walks towards its far side
        walk.clear();
        for (const auto& a : e.actors())
            if (a->getType()->id == kPlayerType)
                walk = a->getXCenter() > e.sceneWidth() / 2 ? "left" : "right";
        if (!walk.empty()) e.input().simulateKeyPress(walk);
        for (int i = 0; i < kSetUpFrames; ++i) frame();
        inVisit = 0;
    };
    visit();
    if (e.currentSceneId() != scene) state.SkipWithError("the scene does not hold its first second");
    long long visits = 1, frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
        if (e.switchPending() || e.currentSceneId() != scene || ++inVisit >= kVisitFrames) {
            state.PauseTiming();
            visit();
            ++visits;
            state.ResumeTiming();
        }
    }
    state.counters["frames a visit"] = static_cast<double>(frames) / static_cast<double>(visits);
    state.counters["actors"] = static_cast<double>(e.actors().size());
    state.SetLabel("scene " + std::to_string(scene) + " \"" + e.currentSceneName() + "\"");
    std::filesystem::remove_all(dir);
}
// the motel room, a street, the first flying game, the warehouse
BENCHMARK(BM_SceneFrame)->Arg(1)->Arg(22)->Arg(64)->Arg(65)->Unit(benchmark::kMicrosecond);

// The whole story from the boot to the end credits, as `marrowdeep --script` plays it: the
// game data read and checked, every frame, every save; in a scratch folder that goes with the
// run (the program's own choice without --save-dir), and in a kept one, every save synced.
void BM_WholeStory(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    Log::setEcho(false);
    registerGame();
    const auto dir = std::filesystem::temp_directory_path() / "mw-bench-story-saves";
    long long frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::ostringstream out;
        ScenarioRunner runner(loadGameData(MW_SOURCE_DIR "/assets"), dir.string(), out);
        runner.setSavesDurable(kept);
        if (runner.runFile(MW_SOURCE_DIR "/tests/scenarios/full_game.scn") != 0) {
            state.SkipWithError(("the story did not play through: " + out.str()).c_str());
            break;
        }
        frames += runner.session()->frames();
    }
    std::filesystem::remove_all(dir);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["game s per s"] = benchmark::Counter(static_cast<double>(frames) / Engine::kFps,
                                                        benchmark::Counter::kIsRate);
    state.SetLabel(kept ? "saves synced in a kept folder" : "saves in a scratch folder");
}
BENCHMARK(BM_WholeStory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mw
