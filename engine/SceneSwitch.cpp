/*
 * Carries one scene switch from request to arrival: the request waits while the fade-out runs,
 * due() tells when to act, take() hands the request over and fadeIn() starts the second fade. Both
 * fades share one phase and one clock in milliseconds, so starting a fade replaces the one before.
 */
#include "engine/SceneSwitch.h"

#include <algorithm>
#include <cmath>

namespace mw {

void SceneSwitch::request(int target, Transition out, Transition in) {
    if (!std::isfinite(out.seconds) || out.seconds < 0) out.seconds = 0;
    if (!std::isfinite(in.seconds) || in.seconds < 0) in.seconds = 0;
    pending_ = Request{target, out, in};
    if (out.seconds > 0) startFade(Phase::FadingOut, out.seconds);
}

std::optional<int> SceneSwitch::target() const {
    if (!pending_) return std::nullopt;
    return pending_->target;
}

bool SceneSwitch::due() const {
    return pending_ && (phase_ == Phase::None || (phase_ == Phase::FadingOut && fadeElapsed_ >= fadeMs_));
}

SceneSwitch::Request SceneSwitch::take() {
    // Needs a pending request, so check due() first.
    Request r = *pending_;
    pending_.reset();
    phase_ = Phase::None;
    return r;
}

void SceneSwitch::fadeIn(const Transition& in) {
    if (in.seconds > 0) startFade(Phase::FadingIn, in.seconds);
}

void SceneSwitch::cancel() {
    pending_.reset();
    phase_ = Phase::None;
}

void SceneSwitch::advance(double ms) {
    if (phase_ == Phase::None) return;
    fadeElapsed_ += ms;
    // A finished fade-out keeps its phase: alpha() stays at 1 until take() or cancel() resets it.
    if (phase_ == Phase::FadingIn && fadeElapsed_ >= fadeMs_) phase_ = Phase::None;
}

double SceneSwitch::alpha() const {
    if (phase_ == Phase::FadingOut) return fadeMs_ > 0 ? std::min(1.0, fadeElapsed_ / fadeMs_) : 1.0;
    if (phase_ == Phase::FadingIn) return fadeMs_ > 0 ? std::max(0.0, 1.0 - fadeElapsed_ / fadeMs_) : 0.0;
    return 0;
}

const char* SceneSwitch::phaseName() const {
    switch (phase_) {
        case Phase::FadingOut: return "fade-out";
        case Phase::FadingIn: return "fade-in";
        case Phase::None: break;
    }
    return "none";
}

void SceneSwitch::startFade(Phase phase, double seconds) {
    phase_ = phase;
    // 0.5 s becomes 500 ms, so alpha() gives 0.5 after 250 ms in either direction.
    fadeMs_ = seconds * 1000;
    fadeElapsed_ = 0;
}

}  // namespace mw
