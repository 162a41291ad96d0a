/*
 * Queues pointer events and hands them to an InputSink in order, spread over steps so that a quick
 * tap still shows each stage.
 */
#include "engine/PointerQueue.h"

namespace mw {

void PointerQueue::push(PointerEvent kind, double x, double y) {
    // A press away from the last position gets a move first: alone in the queue, such a tap gives
    // its move in step 5, press in 6, release in 7.
    if (kind == PointerEvent::Down && (!placed_ || x != x_ || y != y_)) pending_.push_back({PointerEvent::Move, x, y});
    pending_.push_back({kind, x, y});
    placed_ = true;
    x_ = x;
    y_ = y;
}

void PointerQueue::deliver(InputSink& to, long long step) {
    // Whatever a break leaves stays queued for a later step.
    while (!pending_.empty()) {
        const Event e = pending_.front();
        if (edgeStep_ == step) break;                                 // a press or release has this step to itself
        if (e.kind == PointerEvent::Down && moveStep_ == step) break;  // the pointer rests a step where it lands
        pending_.pop_front();
        switch (e.kind) {
            case PointerEvent::Move:
                to.pointerMove(e.x, e.y);
                moveStep_ = step;
                break;
            case PointerEvent::Down:
                to.pointerDown(e.x, e.y);
                edgeStep_ = step;
                break;
            case PointerEvent::Up:
                to.pointerUp(e.x, e.y);
                edgeStep_ = step;
                break;
        }
    }
}

}  // namespace mw
