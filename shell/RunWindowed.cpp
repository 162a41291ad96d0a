// The game in a real window: the entry point's stage request is served by the SDL platform,
// the engine loads behind the loading bar, then the frame loop runs at the stage's rate.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/ApplicationMain.h"
#include "shell/FramePacer.h"
#include "shell/MyAssets.h"

namespace mw {

namespace {

// The entry point's two bars, drawn above the game in stage pixels (empty on a scaled stage).
void appendBars(DrawList& frame) {
    for (const auto& bar : {ApplicationMain::barA, ApplicationMain::barB}) {
        if (!bar) continue;
        for (const auto& f : bar->graphics.fills()) {
            if (f.box.w <= 0 || f.box.h <= 0) continue;
            DrawOp op;
            op.kind = DrawOp::Kind::Rect;
            op.x = f.box.x;
            op.y = f.box.y;
            op.w = f.box.w;
            op.h = f.box.h;
            op.color = rgb(f.color);
            op.alpha = f.alpha;
            frame.push_back(std::move(op));
        }
    }
}

// MW_FRAME_LOG=FILE: a line per loading step and per frame, to time the window from outside:
// "load <t> <progress> <presents>" and "frame <t> <work ms> <presents> <scene>", t in ms on
// the monotonic clock, presents the screen's count so far.
class FrameLog {
public:
    FrameLog() {
        if (const char* path = std::getenv("MW_FRAME_LOG"); path && *path) out_ = std::fopen(path, "w");
    }
    ~FrameLog() {
        if (out_) std::fclose(out_);
    }
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    static double now() {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void loading(int progress, long long presents) {
        if (out_) std::fprintf(out_, "load %.3f %d %lld\n", now(), progress, presents);
    }
    void frame(double startMs, double workMs, long long presents, int scene) {
        if (out_) std::fprintf(out_, "frame %.3f %.3f %lld %d\n", startMs, workMs, presents, scene);
    }

private:
    std::FILE* out_ = nullptr;
};

}  // namespace

int runWindowed(const Options& options) {
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Engine> engine;
    int failed = 0;  // the exit status when start-up could not finish
    FrameLog log;

    Lib::reset();
    Lib::setHost([&](const StageRequest& r) {
        SdlConfig c;
        c.title = r.title;
        c.stageWidth = r.width;
        c.stageHeight = r.height;
        c.windowWidth = r.width * 2;  // a desktop window; phones and tablets fill the screen
        c.windowHeight = r.height * 2;
        c.fullscreen = (r.flags & FULLSCREEN) != 0 && SdlPlatform::isHandheld();
        c.smoothing = MyAssets::antialias;
        c.dataDir = options.dataDir.empty() ? "assets" : options.dataDir;
        c.saveDir = options.saveDir;
        c.company = Lib::package().company;
        c.file = Lib::package().file;
        std::string error;
        platform = SdlPlatform::open(c, &error);
        if (!platform) {
            std::cerr << "marrowdeep: no display (" << error << "); --headless runs without a window\n";
            failed = 2;
            return;
        }
        int w = 0, h = 0;
        platform->windowSize(w, h);
        Lib::stageReady(w, h);
    });
    Universal::setStart([&] {
        AdService::initialize(MyAssets::whirlID);
        platform->showLoading(0);
        GameData data;
        try {
            data = loadGameData(options.dataDir.empty() ? "assets" : options.dataDir);
        } catch (const std::exception& e) {
            std::cerr << "marrowdeep: " << e.what() << "\n";
            failed = 2;
            return;
        }
        engine = std::make_unique<Engine>(std::move(data), platform.get());
        Data::instance().setSink([&](int progress) {
            platform->showLoading(progress);
            log.loading(progress, platform->presentCount());
        });
        engine->startUp(nullptr);
        Data::instance().setSink(nullptr);
        engine->loadInitialScene();
    });

    ApplicationMain::main();
    if (failed || !platform || !engine) {
        engine.reset();
        platform.reset();
        Lib::reset();
        return failed ? failed : 2;
    }
    platform->setResizeHandler([](int w, int h) {
        if (Stage* s = Lib::stage()) s->resize(w, h);
    });

    // Paced on the performance counter; the logic takes the real elapsed time, never vsync.
    const double rate = Lib::request().frameRate > 0 ? Lib::request().frameRate : Engine::kFps;
    double last = platform->nowMs();
    FramePacer pacer(rate, last);
    while (platform->pumpEvents(*engine)) {
        if (!platform->isActive()) {
            platform->waitForEvents(250);
            last = platform->nowMs();  // the time away is not played
            pacer.restart(last);
            continue;
        }
        const double started = FrameLog::now();
        const double now = platform->nowMs();
        engine->frame(now - last);
        last = now;
        DrawList frame = engine->draw();
        appendBars(frame);
        platform->present(frame);
        log.frame(started, FrameLog::now() - started, platform->presentCount(), engine->currentSceneId());
        platform->sleepUntil(pacer.deadline());
        pacer.frameDone(platform->nowMs());
    }

    engine.reset();
    platform.reset();
    Lib::reset();
    return 0;
}

}  // namespace mw
