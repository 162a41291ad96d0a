// The game in a real window: the entry point's stage request is served by the SDL platform,
// the engine loads behind the loading bar, then the frame loop runs at the stage's rate.
#include "shell/RunWindowed.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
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

double monotonicMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// MW_FRAME_LOG=FILE: a line per loading step and per frame, to time the window from outside:
// "load <t> <progress> <presents>" and "frame <t> <work ms> <presents> <scene>", t in ms on
// the monotonic clock, presents the screen's count so far.
class WindowedGame::FrameLog {
public:
    FrameLog() {
        if (const char* path = std::getenv("MW_FRAME_LOG"); path && *path) out_ = std::fopen(path, "w");
    }
    ~FrameLog() {
        if (out_) std::fclose(out_);
    }
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void loading(int progress, long long presents) {
        if (out_) std::fprintf(out_, "load %.3f %d %lld\n", monotonicMs(), progress, presents);
    }
    void frame(double startMs, double workMs, long long presents, int scene) {
        if (out_) std::fprintf(out_, "frame %.3f %.3f %lld %d\n", startMs, workMs, presents, scene);
    }

private:
    std::FILE* out_ = nullptr;
};

WindowedGame::WindowedGame(const Options& options, const WindowOpener& open) : log_(std::make_unique<FrameLog>()) {
    const std::string dataDir = options.dataDir.empty() ? "assets" : options.dataDir;
    // the game data is read while SDL opens the window: neither waits for the other
    std::future<GameData> data = std::async(std::launch::async, [dataDir] { return loadGameData(dataDir); });

    Lib::reset();
    Lib::setHost([&](const StageRequest& r) {
        WindowRequest want;
        want.title = r.title;
        want.stageWidth = r.width;
        want.stageHeight = r.height;
        want.windowWidth = r.width * 2;  // a desktop window; phones and tablets fill the screen
        want.windowHeight = r.height * 2;
        want.fullscreen = (r.flags & FULLSCREEN) != 0;
        want.smoothing = MyAssets::antialias;
        want.dataDir = dataDir;
        want.saveDir = options.saveDir;
        want.company = Lib::package().company;
        want.file = Lib::package().file;
        std::string error;
        platform_ = open ? open(want, &error) : nullptr;
        if (!platform_) {
            std::cerr << "marrowdeep: no display (" << error << "); --headless runs without a window\n";
            failed_ = 2;
            return;
        }
        int w = 0, h = 0;
        platform_->windowSize(w, h);
        Lib::stageReady(w, h);
    });
    Universal::setStart([&] {
        AdService::initialize(MyAssets::whirlID);
        auto showLoading = [this](int progress) {
            platform_->showLoading(progress);
            log_->loading(progress, platform_->presentCount());
        };
        showLoading(0);
        GameData loaded;
        try {
            loaded = data.get();
        } catch (const std::exception& e) {
            std::cerr << "marrowdeep: " << e.what() << "\n";
            failed_ = 2;
            return;
        }
        engine_ = std::make_unique<Engine>(std::move(loaded), platform_.get());
        // a save waits for the disk on a worker, never in a frame; the engine waits for the
        // worker when it goes, so a save made as the window closes is on the disk after
        engine_->saves().setSyncInBackground(true);
        Data::instance().setSink(showLoading);
        engine_->startUp(nullptr);
        Data::instance().setSink(nullptr);
        engine_->loadInitialScene();
    });

    ApplicationMain::main();
    if (!failed_ && (!platform_ || !engine_)) failed_ = 2;
    if (failed_) {
        engine_.reset();
        platform_.reset();
        Lib::reset();
        return;
    }
    platform_->setResizeHandler([](int w, int h) {
        if (Stage* s = Lib::stage()) s->resize(w, h);
    });
    lastMs_ = platform_->nowMs();
}

WindowedGame::~WindowedGame() {
    engine_.reset();  // first: its saves reach the disk while the window is still up
    platform_.reset();
    Lib::reset();
}

void WindowedGame::frame() {
    const double now = platform_->nowMs();
    const double elapsed = now - lastMs_;
    lastMs_ = now;
    frame(elapsed);
}

void WindowedGame::frame(double elapsedMs) {
    const double started = monotonicMs();
    engine_->frame(elapsedMs);
    DrawList picture = engine_->lastFrame();
    appendBars(picture);
    platform_->present(picture);
    log_->frame(started, monotonicMs() - started, platform_->presentCount(), engine_->currentSceneId());
}

int WindowedGame::run() {
    if (failed_) return failed_;
    // Paced on the performance counter; the logic takes the real elapsed time, never vsync.
    const double rate = Lib::request().frameRate > 0 ? Lib::request().frameRate : Engine::kFps;
    FramePacer pacer(rate, platform_->nowMs());
    while (platform_->pumpEvents(engine_->input())) {
        if (!platform_->isActive()) {
            platform_->waitForEvents(250);
            lastMs_ = platform_->nowMs();  // the time away is not played
            pacer.restart(lastMs_);
            continue;
        }
        frame();
        platform_->sleepUntil(pacer.deadline());
        pacer.frameDone(platform_->nowMs());
    }
    return 0;
}

int runWindowed(const Options& options, const WindowOpener& open) {
    WindowedGame game(options, open);
    return game.run();
}

}  // namespace mw
