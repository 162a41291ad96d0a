// The game in a window on SDL's dummy driver: start-up shows the loading bar only as often
// as its pixels can change, the still title menu is not drawn again frame after frame, and
// saves wait for the disk off the frame path yet are all on it once the game has closed.
#include "shell/RunWindowed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "platform/sdl/OpenSdlWindow.h"

namespace mw {
namespace {

constexpr double kFrameMs = 1000.0 / 65;
constexpr const char* kSavesVariable = "MW_TEST_WINDOWED_SAVES";

class WindowedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::setEcho(false);
        registerGame();
        // a death test's child runs in a process of its own: it is told the folder
        const char* parents = std::getenv(kSavesVariable);
        saves_ = parents ? std::filesystem::path(parents)
                         : std::filesystem::temp_directory_path() / ("mw-windowed-" + std::to_string(::getpid()));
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
    WindowedGame game(options_, openSdlWindow);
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
    WindowedGame game(options_, openSdlWindow);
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

TEST_F(WindowedGameTest, SavesWaitForTheDiskOnAWorkerNotInAFrame) {
    WindowedGame game(options_, openSdlWindow);
    if (game.failed()) GTEST_SKIP() << "no window on SDL's dummy driver here";
    EXPECT_TRUE(game.engine().saves().syncsInBackground());
}

TEST_F(WindowedGameTest, ASaveMadeAsTheGameIsToldToCloseIsOnTheDiskAfter) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        WindowedGame probe(options_, openSdlWindow);
        if (probe.failed()) GTEST_SKIP() << "no window on SDL's dummy driver here";
    }
    struct Told {  // the children's folder: this one
        explicit Told(const std::filesystem::path& p) { setenv(kSavesVariable, p.c_str(), 1); }
        ~Told() { unsetenv(kSavesVariable); }
    } told(saves_);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);  // the game's own handling alone
                alarm(60);  // a game that never closes fails rather than hangs
                int status = 1;
                {
                    WindowedGame game(options_, openSdlWindow);
                    game.frame(kFrameMs);
                    game.engine().saves().write("mySave", {{"Probe", Value(sig)}});
                    std::raise(sig);
                    status = game.run();
                }
                std::exit(status);
            },
            ::testing::ExitedWithCode(0), "")
            << sig;
        SaveStore store(saves_.string());
        const auto slot = store.read("mySave");
        ASSERT_TRUE(slot) << sig;
        EXPECT_EQ(slot->at("Probe").integer(), sig);
    }
}

}  // namespace
}  // namespace mw
