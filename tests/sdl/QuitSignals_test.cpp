// SIGTERM, SIGINT and SIGHUP close the game as its window's close button does (even with
// SDL's own signal handlers off), a second one ends it at once, one ignored from the start
// stays ignored, and the handlers before are put back.
#include "platform/sdl/QuitSignals.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/sdl/SdlPlatform.h"
#include "tests/support/IgnoreInput.h"

namespace mw {
namespace {

class QuitSignalsTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(QuitSignalsTest, EachSignalAsksOnceAndTheSecondEndsTheProcess) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                QuitSignals signals;
                std::raise(sig);
                std::exit(QuitSignals::asked() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << sig;
        EXPECT_EXIT(
            {
                QuitSignals signals;
                std::raise(sig);
                std::raise(sig);
                std::exit(0);
            },
            ::testing::KilledBySignal(sig), "")
            << sig;
    }
    EXPECT_EXIT(
        {
            { QuitSignals signals; }
            std::raise(SIGHUP);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "")
        << "the handler before is back";
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);  // as nohup starts it
            QuitSignals signals;
            std::raise(SIGHUP);
            std::exit(QuitSignals::asked() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "an ignored signal stays ignored";
}

TEST_F(QuitSignalsTest, SigtermClosesTheWindowEvenWithSdlsHandlersOff) {
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
            alarm(60);  // a window that never closes fails rather than hangs
            SdlConfig c;
            c.audio = false;
            c.saveDir = "/tmp";
            auto platform = SdlPlatform::open(c, nullptr);
            if (!platform) std::exit(3);
            testinput::IgnoreInput sink;
            if (!platform->pumpEvents(sink)) std::exit(1);  // still open
            std::raise(SIGTERM);
            std::exit(platform->pumpEvents(sink) ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace mw
