// A scene switch on its way: the request, the fade-out before the switch and the fade-in after
// it. The engine makes the switch at the start of the frame after the fade-out has ended.
#pragma once

#include <optional>

#include "engine/Transition.h"

namespace mw {

class SceneSwitch {
public:
    struct Request {
        int target;
        Transition out, in;
    };

    // Takes a request (seconds that are not a number or below 0 count as 0) and starts its
    // fade-out; the caller refuses requests while a fade runs.
    void request(int target, Transition out, Transition in);
    bool pending() const { return pending_.has_value(); }
    bool pendingTo(int target) const { return pending_ && pending_->target == target; }
    std::optional<int> target() const;
    bool fading() const { return phase_ != Phase::None; }  // a fade above 0 s runs
    // The pending switch is to be made now: it had no fade-out, or its fade-out has ended.
    bool due() const;
    // The pending request, taken; the fade-out ends with it. After loading the request's
    // scene, the caller starts its fade-in.
    Request take();
    void fadeIn(const Transition& in);
    // Drops the request and any fade (a switch made at once).
    void cancel();
    // One step of the running fade; a fade-in ends when its time is up.
    void advance(double ms);
    double alpha() const;  // 0..1 of the fade drawn above everything
    const char* phaseName() const;  // "fade-out", "fade-in" or "none"

private:
    enum class Phase { None, FadingOut, FadingIn };
    void startFade(Phase phase, double seconds);

    std::optional<Request> pending_;
    Phase phase_ = Phase::None;
    double fadeMs_ = 0, fadeElapsed_ = 0;
};

}  // namespace mw
