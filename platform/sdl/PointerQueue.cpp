/*
 * Keeps pointer events in a first-in, first-out list and releases them by the sink's step count.
 * push records where the pointer will end up; deliver takes events off the front until one must
 * wait for a later step.
 */
#include "platform/sdl/PointerQueue.h"

namespace mw {

void PointerQueue::push(Kind kind, double x, double y) {
    if (kind == Kind::Down && (!placed_ || x != x_ || y != y_)) pending_.push_back({Kind::Move, x, y});
    pending_.push_back({kind, x, y});
    placed_ = true;
    x_ = x;
    y_ = y;
}

void PointerQueue::deliver(InputSink& sink) {
    long long step = sink.stepCount();
    if (step < 0) step = ++ownSteps_;
    while (!pending_.empty()) {
        const Event e = pending_.front();
        if (edgeStep_ == step) break;                         // a press or release has this step to itself
        // A click at a new place, delivered over steps 5, 6 and 7, gives the move in 5, the press
        // in 6 and the release in 7.
        if (e.kind == Kind::Down && moveStep_ == step) break;  // the pointer rests a step where it lands
        pending_.pop_front();
        switch (e.kind) {
            case Kind::Move:
                sink.pointerMove(e.x, e.y);
                moveStep_ = step;
                break;
            case Kind::Down:
                sink.pointerDown(e.x, e.y);
                edgeStep_ = step;
                break;
            case Kind::Up:
                sink.pointerUp(e.x, e.y);
                edgeStep_ = step;
                break;
        }
    }
}

}  // namespace mw
