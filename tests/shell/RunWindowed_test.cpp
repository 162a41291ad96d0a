// The game in a window on SDL's dummy driver: start-up shows the loading bar only as often
// as its pixels can change, and the still title menu is not drawn again frame after frame.
#include "shell/RunWindowed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/SdlPlatform.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65;

class WindowedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::setEcho(false);
        registerGame();
        saves_ = std::filesystem::temp_directory_path() / ("mw-windowed-" + std::to_string(::getpid()));
        options_.dataDir = MW_SOURCE_DIR "/assets";
        options_.saveDir = saves_.string();
    }
    void TearDown() override {
        Log::setEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(saves_, ec);
    }
    std::filesystem::path saves_;
    Options options_;
};

TEST_F(WindowedGameTest, StartsBehindALoadingBarShownAtMostOnceADisplayFrame) {
    const auto started = std::chrono::steady_clock::now();
    WindowedGame game(options_);
    if (game.failed()) GTEST_SKIP() << "no window on SDL's dummy driver here";
    game.frame(kFrameMs);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(game.engine().currentSceneId(), 112);
    const long long loading = game.platform().presentCount() - 1;  // all but the first frame
    // the catalogue moves the bar 380 times; the screen shows it once a display frame at most
    // (and not at all when start-up takes less than one)
    EXPECT_LE(loading, 1 + static_cast<long long>(ms / (1000.0 / 60))) << "in " << ms << " ms";
}

TEST_F(WindowedGameTest, TheStillTitleMenuIsNotDrawnAgain) {
    WindowedGame game(options_);
    if (game.failed()) GTEST_SKIP() << "no window on SDL's dummy driver here";
    long long presents = 0, frames = 0;
    for (; frames < 2000 && game.engine().currentSceneId() != 31; ++frames) {
        const long long before = game.platform().presentCount();
        game.frame(kFrameMs);
        presents += game.platform().presentCount() - before;
    }
    ASSERT_EQ(game.engine().currentSceneId(), 31);
    EXPECT_GT(presents, 100) << "the splash and its fades move";
    for (int i = 0; i < 200; ++i) game.frame(kFrameMs);  // the menu's fade-in
    const long long still = game.platform().presentCount();
    for (int i = 0; i < 130; ++i) game.frame(kFrameMs);  // two seconds of the menu standing still
    EXPECT_EQ(game.platform().presentCount(), still);
}

}  // namespace
}  // namespace mw
