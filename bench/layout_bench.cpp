// The window's layout of the text it adds to a frame without the art, against the 15.4 ms
// frame budget of 65 fps: frames of a scene in which the player walks (or the plane flies
// through its obstacles), so that every frame is laid out anew, measured with the labels'
// font at the window's default size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/PlaceholderLayout.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/TtfMeasure.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65.0;
constexpr int kSetUpFrames = 65, kFrames = 260;
constexpr int kPlayerType = 0;

// Four seconds of a scene's frames, the player walking towards its far side.
std::vector<DrawList> sceneFrames(int scene) {
    Log::setEcho(false);
    registerGame();
    auto dir = std::filesystem::temp_directory_path() / "mw-bench-layout-saves";
    HeadlessPlatform platform(dir.string());
    Engine e(loadGameData(MW_SOURCE_DIR "/assets"), &platform);
    e.startUp();
    e.switchNow(scene);
    for (const auto& a : e.actors())
        if (a->getType()->id == kPlayerType) e.input().simulateKeyPress(a->getXCenter() > e.sceneWidth() / 2 ? "left" : "right");
    std::vector<DrawList> frames;
    for (int i = 0; i < kSetUpFrames + kFrames; ++i) {
        platform.advance(kFrameMs);
        e.frame(kFrameMs);
        if (i >= kSetUpFrames) frames.push_back(e.lastFrame());
    }
    std::filesystem::remove_all(dir);
    Log::setEcho(true);
    return frames;
}

void BM_LayOutAMovingFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const std::vector<DrawList> frames = sceneFrames(scene);
    TtfMeasure m(SdlConfig{}.fontPath);
    if (!m.font(20)) {
        state.SkipWithError("the labels' font cannot be read");
        return;
    }
    {
        const LayoutSpace window{480, 320, 960, 640};
        const auto missing = [](const DrawOp&) { return true; };
        size_t texts = 0;
        for (const auto& f : frames) texts += PlaceholderLayout::layOut(f, window, m, missing).texts.size();  // sizes measured once
        size_t i = 0;
        for (auto _ : state) benchmark::DoNotOptimize(PlaceholderLayout::layOut(frames[i++ % frames.size()], window, m, missing));
        state.counters["texts"] = static_cast<double>(texts) / static_cast<double>(frames.size());
        state.SetLabel("scene " + std::to_string(scene));
    }
}
// the motel room, the office street, the shop street, the first flying game
BENCHMARK(BM_LayOutAMovingFrame)->Arg(1)->Arg(21)->Arg(24)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
