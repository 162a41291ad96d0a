// The scene's timers. Each counts down by 10 ms a step and runs in the first step in which
// less than 1 ms of it remains; one started in step N is first counted in step N+1, so a
// 4000 ms timer started in step N runs in step N+400. The pause holds the scene's clock; a
// timer of an actor whose type the pause never holds counts every step.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Value.h"

namespace mw {

class ScriptBoundary;

class Timers {
public:
    // Starts a timer in step `step`; one of `owner` lives only as long as its actor does.
    // A delay that is not finite is refused and logged.
    void add(double ms, bool repeat, std::function<void()> fn, const ActorPtr& owner, long long step);
    // The head of a step: the scene's clock moves unless the pause holds it.
    void tick(bool paused) {
        if (!paused) ++clock_;
    }
    // Runs the timers due in step `step` in the order they were started, each at the boundary.
    void runDue(bool paused, long long step, const ScriptBoundary& boundary);
    size_t size() const { return timers_.size() + freeTimers_.size(); }

private:
    struct Timer {
        long long dueStep = 0;
        long long seq = 0;
        double intervalMs = 0;
        bool repeat = false;
        std::function<void()> fn;
        std::weak_ptr<Actor> owner;
        bool hasOwner = false;
    };
    using TimerPtr = std::shared_ptr<Timer>;
    static bool later(const TimerPtr& a, const TimerPtr& b);
    void schedule(const TimerPtr& t, long long steps, long long step);

    std::vector<TimerPtr> timers_;      // heap by (dueStep, seq) on clock_
    std::vector<TimerPtr> freeTimers_;  // timers the pause never holds: heap on the step count
    long long seq_ = 0;
    long long clock_ = 0;  // counts unpaused steps
};

}  // namespace mw
