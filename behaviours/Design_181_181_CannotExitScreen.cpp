/*
 * Holds the actor inside the visible screen by testing its four edges at each update and, past
 * one, moving it back and stopping its speed on that axis alone, so it can still slide along the
 * edge.
 */
#include "behaviours/Design_181_181_CannotExitScreen.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

Design_181_181_CannotExitScreen::Design_181_181_CannotExitScreen(Engine* e, ActorPtr a)
    : ActorScript(e, std::move(a)) {
    kit::bindActor(*this, actorRef_);
}

void Design_181_181_CannotExitScreen::init() {
    actor->makeAlwaysSimulate();
    addWhenUpdatedListener(nullptr, [this](double) {
        Actor& a = *actor;
        const double sx = getScreenX(), sy = getScreenY();
        const double sw = getScreenWidth(), sh = getScreenHeight();
        if (a.getScreenX() < 0) {
            a.setX(sx);
            a.setXVelocity(0);
        }
        if (a.getScreenY() < 0) {
            a.setY(sy);
            a.setYVelocity(0);
        }
        if (a.getScreenX() + a.getWidth() > sw) {
            // On a 480 wide screen a 50 wide actor is set to sx + 430.
            a.setX(sx + (sw - a.getWidth()));
            a.setXVelocity(0);
        }
        if (a.getScreenY() + a.getHeight() > sh) {
            a.setY(sy + (sh - a.getHeight()));
            a.setYVelocity(0);
        }
    });
}

}  // namespace mw
