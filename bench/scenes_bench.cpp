// Headless frames of the game's busiest scenes, on the real game data, against the 15.4 ms
// frame budget of 65 fps.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65.0;

void BM_SceneFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    Log::setEcho(false);
    registerGame();
    auto dir = std::filesystem::temp_directory_path() / "mw-bench-scene-saves";
    HeadlessPlatform platform(dir.string());
    Engine e(loadGameData(MW_SOURCE_DIR "/assets"), &platform);
    e.startUp();
    e.startAt(scene);
    e.simulateKeyPress("right");  // walking where the scene walks
    for (int i = 0; i < 65; ++i) {  // past the first second's set-up
        platform.advance(kFrameMs);
        e.frame(kFrameMs);
    }
    for (auto _ : state) {
        platform.advance(kFrameMs);
        e.frame(kFrameMs);
    }
    state.SetLabel("scene " + std::to_string(scene));
    std::filesystem::remove_all(dir);
}
// the motel room, a street, the first flying game, the warehouse
BENCHMARK(BM_SceneFrame)->Arg(1)->Arg(22)->Arg(64)->Arg(65)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
