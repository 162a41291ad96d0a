#include "engine/Timers.h"

#include <algorithm>
#include <cmath>

#include "engine/Actor.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptBoundary.h"

namespace mw {

namespace {
// Steps a timer of `ms` takes: counted down by 10 ms a step, it runs in the first step in
// which less than 1 ms remains; a timer started in step N is first counted in step N+1.
long long stepsFor(double ms) {
    if (!std::isfinite(ms)) return -1;
    long long k = static_cast<long long>(std::floor((ms - 1.0) / Engine::kStepMs)) + 1;
    return std::max<long long>(1, k);
}
}  // namespace

bool Timers::later(const TimerPtr& a, const TimerPtr& b) {
    if (a->dueStep != b->dueStep) return a->dueStep > b->dueStep;
    return a->seq > b->seq;
}

void Timers::add(double ms, bool repeat, std::function<void()> fn, const ActorPtr& owner, long long step) {
    long long k = stepsFor(ms);
    if (k < 0) {
        Log::line("Refused a timer with a non-finite delay");
        return;
    }
    auto t = std::make_shared<Timer>();
    t->seq = ++seq_;
    t->intervalMs = ms;
    t->repeat = repeat;
    t->fn = std::move(fn);
    if (owner) {
        t->owner = owner;
        t->hasOwner = true;
    }
    schedule(t, k, step);
}

// The pause stops the scene's clock; a timer of an actor whose type the pause never holds
// goes on counting, one of a pausable actor waits with its actor.
void Timers::schedule(const TimerPtr& t, long long k, long long step) {
    auto o = t->hasOwner ? t->owner.lock() : nullptr;
    const bool free = o && !o->getType()->pausable;
    auto& heap = free ? freeTimers_ : timers_;
    t->dueStep = (free ? step : clock_) + k;
    heap.push_back(t);
    std::push_heap(heap.begin(), heap.end(), later);
}

void Timers::runDue(bool paused, long long step, const ScriptBoundary& boundary) {
    std::vector<TimerPtr> due;
    auto take = [&](std::vector<TimerPtr>& heap, long long clock) {
        while (!heap.empty() && heap.front()->dueStep <= clock) {
            std::pop_heap(heap.begin(), heap.end(), later);
            due.push_back(std::move(heap.back()));
            heap.pop_back();
        }
    };
    if (!paused) take(timers_, clock_);
    take(freeTimers_, step);
    if (due.empty()) return;
    // due timers run in the order they were started, whichever clock they count on
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->seq < b->seq; });
    for (auto& t : due) {
        if (t->hasOwner) {
            auto o = t->owner.lock();
            if (!o || !o->isAlive()) continue;
        }
        auto fn = t->fn;
        boundary.run(fn);
        if (t->repeat) schedule(t, stepsFor(t->intervalMs), step);
    }
}

}  // namespace mw
