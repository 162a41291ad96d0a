// A window on SDL's dummy driver with the software renderer, for tests of what reaches the
// screen: its pixels (captured at each present) and how many presents there were; the draw
// operations those tests draw; and a count of the log lines that name a file.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"

namespace mw {

class SdlScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir_ = std::filesystem::temp_directory_path() / ("mw-sdl-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "saves");
        SdlConfig c;
        c.softwareRenderer = true;
        c.dataDir = dir_.string();  // no art: every image is a placeholder box
        c.saveDir = (dir_ / "saves").string();
        configure(c);
        std::string error;
        platform_ = SdlPlatform::open(c, &error);
        if (!platform_) GTEST_SKIP() << "SDL cannot start here: " << error;
        platform_->setCapture(true);
    }
    void TearDown() override {
        platform_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The window to open: 960x640 (twice the stage) unless told otherwise.
    virtual void configure(SdlConfig&) {}

    // The pixel at output x, y of the last present, 0xRRGGBBAA; rgb() without the alpha.
    std::uint32_t pixel(int x, int y) const {
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        if (!platform_->capturedPixels(px, w, h) || x < 0 || y < 0 || x >= w || y >= h) return 0;
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
    std::uint32_t rgb(int x, int y) const { return pixel(x, y) >> 8; }
    // An event as the system would queue it: the platform hears of it as it arrives.
    static void windowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        SDL_PushEvent(&e);
    }

    std::filesystem::path dir_;
    std::unique_ptr<SdlPlatform> platform_;
};

// How many log lines name `what` (a file, say: each missing one is logged once).
inline int logLinesNaming(const std::string& what) {
    int n = 0;
    for (const auto& l : Log::lines()) n += l.find(what) != std::string::npos;
    return n;
}

// Each channel of two 0xRRGGBB colours within `tolerance`.
inline ::testing::AssertionResult closeColour(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((got >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff);
        if (d > tolerance || d < -tolerance)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    }
    return ::testing::AssertionSuccess();
}

inline DrawOp box(double x, double y, double w, double h, int seed, const std::string& label = "") {
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.path = "graphics/1x/sprite-" + std::to_string(seed) + "-0.png";
    op.label = label;
    op.colorSeed = seed;
    op.x = x, op.y = y, op.w = w, op.h = h;
    return op;
}

inline DrawOp rect(double x, double y, double w, double h, std::uint32_t rgba, double alpha = 1) {
    DrawOp op;
    op.kind = DrawOp::Kind::Rect;
    op.x = x, op.y = y, op.w = w, op.h = h;
    op.color = rgba;
    op.alpha = alpha;
    return op;
}

}  // namespace mw
