// The window's figures against the 15.4 ms frame of 65 fps: start-up to the first drawn
// frame of scene 112, and drawing one full frame with the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65.0;

std::unique_ptr<SdlPlatform> openWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlConfig c;
    c.softwareRenderer = true;
    c.audio = false;
    c.dataDir = MW_SOURCE_DIR "/assets";
    c.saveDir = (std::filesystem::temp_directory_path() / "mw-shell-bench").string();
    std::string error;
    auto p = SdlPlatform::open(c, &error);
    if (!p) state.SkipWithError(("SDL cannot start: " + error).c_str());
    return p;
}

// A scene's worth of drawing: the backdrop, 60 actors with labels, a score and a fade.
DrawList fullFrame() {
    DrawList f;
    DrawOp bg;
    bg.kind = DrawOp::Kind::Image;
    bg.path = "graphics/1x/background-9160-0.png";
    bg.label = "Motel room";
    bg.colorSeed = 160;
    bg.w = 480, bg.h = 320;
    f.push_back(bg);
    for (int i = 0; i < 60; ++i) {
        DrawOp a;
        a.kind = DrawOp::Kind::Image;
        a.path = "graphics/1x/sprite-9" + std::to_string(i) + "-0.png";
        a.label = "Actor " + std::to_string(i);
        a.colorSeed = i;
        a.x = (i * 37) % 440, a.y = (i * 53) % 280, a.w = 40, a.h = 40;
        f.push_back(a);
    }
    DrawOp t;
    t.kind = DrawOp::Kind::Text;
    t.text = "007";
    t.x = 10, t.y = 10;
    f.push_back(t);
    DrawOp fade;
    fade.kind = DrawOp::Kind::Rect;
    fade.w = 480, fade.h = 320;
    fade.color = 0x000000ff;
    fade.alpha = 0.4;
    f.push_back(fade);
    return f;
}

void BM_DrawEmptyFrame(benchmark::State& state) {
    Log::setEcho(false);
    auto p = openWindow(state);
    if (!p) return;
    for (auto _ : state) p->present({});
    Log::setEcho(true);
}

void BM_DrawFullFrame(benchmark::State& state) {
    Log::setEcho(false);
    auto p = openWindow(state);
    if (!p) return;
    const DrawList frame = fullFrame();
    p->present(frame);  // image misses and label textures settle on the first frame
    for (auto _ : state) p->present(frame);
    Log::setEcho(true);
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    Log::setEcho(false);
    registerGame();
    auto p = openWindow(state);
    if (!p) return;
    GameData data;
    try {
        data = loadGameData(MW_SOURCE_DIR "/assets");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        GameData copy = data;
        state.ResumeTiming();
        Engine e(std::move(copy), p.get());
        e.startUp(nullptr);
        e.loadInitialScene();
        e.frame(kFrameMs);
        p->present(e.draw());
    }
    Log::setEcho(true);
}

BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
