#include "platform/sdl/QuitSignals.h"

namespace mw {

namespace {
volatile std::sig_atomic_t gAsked = 0;

#if !defined(_WIN32)
extern "C" void onQuitSignal(int sig) {
    if (gAsked) {  // the second: at once
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    gAsked = 1;
}
#endif
}  // namespace

QuitSignals::QuitSignals() {
    gAsked = 0;
#if !defined(_WIN32)
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sa.sa_flags = SA_RESTART;  // a save being written is not cut short
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &before_[i]);
        // one ignored stays ignored (nohup, a background job's SIGINT)
        if (before_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &sa, nullptr);
    }
#endif
}

QuitSignals::~QuitSignals() {
#if !defined(_WIN32)
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &before_[i], nullptr);
#endif
}

bool QuitSignals::asked() { return gAsked != 0; }

}  // namespace mw
