// The pointer as the window hands it to the engine, so that every click and touch is a tap.
//
// The engine samples the pointer once per 10 ms step: a press and its release in one step
// read as a release alone, and a press that lands where the pointer was not a step earlier
// only enters a region. A quick mouse click or a finger's tap does both. The queue keeps the
// events in order and spaces them out instead: a press away from the pointer's last place
// comes as a move first, one step ahead, and nothing follows a press or a release within
// its step. A tap reaches the engine at most two steps late; no event is dropped.
#pragma once

#include <deque>

#include "engine/InputSink.h"

namespace mw {

class PointerQueue {
public:
    enum class Kind { Move, Down, Up };

    void push(Kind kind, double x, double y);
    // Hands the sink what it may take now, judged by the sink's step count.
    void deliver(InputSink& sink);
    bool empty() const { return pending_.empty(); }

private:
    struct Event {
        Kind kind;
        double x, y;
    };
    std::deque<Event> pending_;
    bool placed_ = false;  // the place below is known (the engine's pointer is somewhere else before)
    double x_ = 0, y_ = 0;  // where the pointer is once everything pushed has been delivered
    // the step counts at which the last move and the last press or release were delivered
    long long moveStep_ = -1, edgeStep_ = -1;
    long long ownSteps_ = 0;  // for a sink that runs no steps: each delivery counts as one
};

}  // namespace mw
