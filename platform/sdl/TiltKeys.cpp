#include "platform/sdl/TiltKeys.h"

#include <algorithm>

namespace mw {
namespace {

// the game's key codes
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kI = 'I', kJ = 'J', kK = 'K', kL = 'L';

}  // namespace

bool TiltKeys::tilts(int gameKey, bool arrows) {
    switch (gameKey) {
        case kI:
        case kJ:
        case kK:
        case kL: return true;
        case kLeft:
        case kUp:
        case kRight:
        case kDown: return arrows;
        default: return false;
    }
}

bool TiltKeys::key(int gameKey, bool down, bool steering, double nowMs) {
    // a key is what it was when it went down, whatever the scene does meanwhile
    if (down ? !tilts(gameKey, steering) : held_.count(gameKey) == 0) return false;
    if (down)
        held_.emplace(gameKey, nowMs);  // a key already down stays as it was
    else
        held_.erase(gameKey);
    return !tilts(gameKey, false);
}

double TiltKeys::keyTilt(int gameKey, double nowMs) const {
    auto it = held_.find(gameKey);
    if (it == held_.end()) return 0;
    const double heldMs = std::max(0.0, nowMs - it->second);
    if (ramp_.rampMs <= 0 || heldMs >= ramp_.rampMs) return ramp_.fullG;
    return ramp_.startG + (ramp_.fullG - ramp_.startG) * heldMs / ramp_.rampMs;
}

void TiltKeys::tilt(double nowMs, double& gx, double& gy) const {
    // one key of each pair is enough: the arrow and its letter do not add up
    auto axis = [&](int letter, int arrow) { return std::max(keyTilt(letter, nowMs), keyTilt(arrow, nowMs)); };
    gx = axis(kK, kDown) - axis(kI, kUp);
    gy = axis(kL, kRight) - axis(kJ, kLeft);
}

}  // namespace mw
