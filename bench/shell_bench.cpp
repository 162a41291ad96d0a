// The window's figures against the 15.4 ms frame of 65 fps: start-up to the first drawn frame
// of the boot scene on the program's own path (SDL's dummy and offscreen drivers, and
// headless), the loading bar's presents on the way, a full frame drawn by the software
// renderer, a frame of the still title menu, and what a sound's first play costs a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/OpenSdlWindow.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenario/HeadlessSession.h"
#include "shell/RunWindowed.h"
#include "tests/sdl/ArtFiles.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65.0;
constexpr int kBootScene = 112, kTitleScene = 31;

std::string saveDir() { return (std::filesystem::temp_directory_path() / "mw-shell-bench").string(); }

std::unique_ptr<SdlPlatform> openWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlConfig c;
    c.softwareRenderer = true;
    c.audio = false;
    c.dataDir = MW_SOURCE_DIR "/assets";
    c.saveDir = saveDir();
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

// The floor of a drawn frame: the clear and the present (a still frame is not drawn at all,
// so every other one has a dot).
void BM_DrawEmptyFrame(benchmark::State& state) {
    Log::setEcho(false);
    auto p = openWindow(state);
    if (!p) return;
    DrawOp dot;
    dot.kind = DrawOp::Kind::Rect;
    dot.w = dot.h = 1;
    const DrawList frames[2] = {{}, {dot}};
    int i = 0;
    for (auto _ : state) p->present(frames[++i % 2]);
    Log::setEcho(true);
}

// A full scene in the middle of its fade, 960x640: the fade moves every frame, so all of it
// is drawn every frame.
void BM_DrawFullFrame(benchmark::State& state) {
    Log::setEcho(false);
    auto p = openWindow(state);
    if (!p) return;
    DrawList frames[2] = {fullFrame(), fullFrame()};
    frames[1].back().alpha = 0.41;
    p->present(frames[0]);  // image misses and label textures settle on the first frame
    const long long before = p->presentCount();
    int i = 0;
    for (auto _ : state) p->present(frames[++i % 2]);
    state.counters["presents/frame"] =
        static_cast<double>(p->presentCount() - before) / static_cast<double>(state.iterations());
    Log::setEcho(true);
}

// The same scene standing still: nothing new to show.
void BM_StillFullFrame(benchmark::State& state) {
    Log::setEcho(false);
    auto p = openWindow(state);
    if (!p) return;
    const DrawList frame = fullFrame();
    p->present(frame);
    const long long before = p->presentCount();
    for (auto _ : state) p->present(frame);
    state.counters["presents/frame"] =
        static_cast<double>(p->presentCount() - before) / static_cast<double>(state.iterations());
    Log::setEcho(true);
}

Options gameOptions() {
    Options o;
    o.dataDir = MW_SOURCE_DIR "/assets";
    o.saveDir = saveDir();
    return o;
}

// The program's start-up in a window, from SDL's start to the first frame of the boot scene
// on the screen, with the loading bar's presents on the way. Arg 0: the dummy driver
// (software renderer), 1: the offscreen driver (the window's own choice of renderer),
// 2: the offscreen driver with OpenGL named (SDL_RENDER_DRIVER=opengl).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    Log::setEcho(false);
    registerGame();
    const char* driver = state.range(0) == 0 ? "dummy" : "offscreen";
    setenv("SDL_VIDEODRIVER", driver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (state.range(0) == 2) setenv("SDL_RENDER_DRIVER", "opengl", 1);
    double loadingPresents = 0;
    std::string renderer;
    for (auto _ : state) {
        {
            WindowedGame game(gameOptions(), openSdlWindow);
            if (game.failed()) {
                state.SkipWithError((std::string("the game cannot start on SDL's ") + driver + " driver").c_str());
                break;
            }
            game.frame(kFrameMs);
            if (game.engine().currentSceneId() != kBootScene) state.SkipWithError("not the boot scene");
            loadingPresents = static_cast<double>(game.platform().presentCount() - 1);
            renderer = static_cast<SdlPlatform&>(game.platform()).rendererName();
            state.PauseTiming();  // closing the window is not start-up
        }
        state.ResumeTiming();
    }
    state.SetLabel(std::string(driver) + ", " + renderer);
    state.counters["loading presents"] = loadingPresents;
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // as the other benchmarks have it
    if (state.range(0) == 2) unsetenv("SDL_RENDER_DRIVER");
    Log::setEcho(true);
}

// The same without a window, as --headless starts: the game data, the engine, the first frame.
void BM_StartUpToFirstFrameHeadless(benchmark::State& state) {
    Log::setEcho(false);
    registerGame();
    for (auto _ : state) {
        {
            HeadlessSession session(loadGameData(MW_SOURCE_DIR "/assets"), saveDir());
            session.start(std::nullopt);
            session.frame();
            if (session.engine().currentSceneId() != kBootScene) state.SkipWithError("not the boot scene");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    Log::setEcho(true);
}

// A frame of the window's loop on the title menu once it stands still: the engine's steps,
// its draw list, and a present that finds nothing new.
void BM_IdleTitleFrame(benchmark::State& state) {
    Log::setEcho(false);
    registerGame();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowedGame game(gameOptions(), openSdlWindow);
    if (game.failed()) {
        state.SkipWithError("the game cannot start on SDL's dummy driver");
        return;
    }
    for (int i = 0; i < 2000 && game.engine().currentSceneId() != kTitleScene; ++i) game.frame(kFrameMs);
    for (int i = 0; i < 200; ++i) game.frame(kFrameMs);  // its fade and its first moves are over
    if (game.engine().currentSceneId() != kTitleScene) {
        state.SkipWithError("the title menu never came");
        return;
    }
    const long long before = game.platform().presentCount();
    for (auto _ : state) game.frame(kFrameMs);
    state.counters["presents/frame"] =
        static_cast<double>(game.platform().presentCount() - before) / static_cast<double>(state.iterations());
    Log::setEcho(true);
}

// A piece of music the length of the game's own, as a WAV file at half the device's rate and
// in mono: reading it means converting all of it, as an Ogg Vorbis file means decoding it.
std::string musicFile() {
    const auto dir = std::filesystem::temp_directory_path() / "mw-shell-bench-sound";
    const auto f = dir / "music/sound-1.ogg";
    if (!std::filesystem::exists(f)) writeSound(f, 30000, 22050, 1);
    return dir.string();
}

// What a sound's first play costs the frame: the channel waits for its sound, decoded on
// the sound worker.
void BM_FirstPlayOfASound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dir = musicFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto audio = std::make_unique<SdlAudio>(dir, true);
        if (!audio->deviceOpen()) {
            state.SkipWithError("no audio device, not even SDL's dummy one");
            break;
        }
        state.ResumeTiming();
        audio->play(0, 1, "music/sound-1.ogg", true, 1.0, 30000);
        state.PauseTiming();
        audio.reset();
        state.ResumeTiming();
    }
}

// The decoding itself, which a first play did inside the frame before it moved to the worker.
void BM_DecodeASound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dir = musicFile();
    SdlAudio audio(dir, true);  // the device, open
    if (!audio.deviceOpen()) {
        state.SkipWithError("no audio device, not even SDL's dummy one");
        return;
    }
    for (auto _ : state) Mix_FreeChunk(Mix_LoadWAV((dir + "/music/sound-1.ogg").c_str()));
}

BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpToFirstFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpToFirstFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleTitleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPlayOfASound)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_DecodeASound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
