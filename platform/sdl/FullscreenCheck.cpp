/*
 * Settles a pending switch, one poll per call.
 */
#include "platform/sdl/FullscreenCheck.h"

namespace mw {

FullscreenCheck::Verdict FullscreenCheck::check(double nowMs, int sdlW, int sdlH, int realW, int realH) {
    if (!waiting()) return Verdict::Idle;
    // Tested before the deadline, so a late match still counts as granted.
    if (sdlW == realW && sdlH == realH) {
        deadlineMs_ = -1;
        return Verdict::Granted;
    }
    if (nowMs < deadlineMs_) return Verdict::Waiting;
    deadlineMs_ = -1;
    return Verdict::Refused;
}

}  // namespace mw
