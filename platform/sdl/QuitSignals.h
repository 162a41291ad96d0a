// While one lives, SIGTERM, SIGINT and SIGHUP ask the game to close, as the window's close
// button does, so that it ends the way it always ends: the scene unloaded, every save still
// on its way to the disk written out. A second such signal ends the process at once (a game
// that hangs on its way out can still be stopped). SDL turns SIGINT and SIGTERM into a quit
// event itself, but not when its signal handlers are turned off, and never SIGHUP. A signal
// the game was started with ignored (nohup) stays ignored.
#pragma once

#include <array>
#include <csignal>

namespace mw {

class QuitSignals {
public:
    QuitSignals();   // installs the handlers
    ~QuitSignals();  // puts back the ones before
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once one of the signals arrived.
    static bool asked();

private:
#if !defined(_WIN32)
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, 3> before_{};
#endif
};

}  // namespace mw
