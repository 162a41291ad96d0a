/*
 * Pushes the actor back to the nearest edge on each update and removes its speed on the axis that
 * crossed it. The listener registered by init() does all of this and keeps nothing between steps.
 */
#include "behaviours/Design_234_234_CannotExitScene.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

Design_234_234_CannotExitScene::Design_234_234_CannotExitScene(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Bottom", "_Bottom", &_Bottom, 0.0);
    kit::bindActor(*this, actorRef_);
}

void Design_234_234_CannotExitScene::init() {
    actor->makeAlwaysSimulate();
    addWhenUpdatedListener(nullptr, [this](double) {
        Actor& a = *actor;
        if (a.getX() < 0) {
            a.setX(0);
            a.setXVelocity(0);
        }
        if (a.getY() < 0) {
            a.setY(0);
            a.setYVelocity(0);
        }
        // the far edge last: an actor larger than the scene ends flush with the right/bottom
        if (a.getX() + a.getWidth() > getSceneWidth()) {
            // In a scene 640 wide, an actor 32 wide at x 620 is moved to 608. The vertical speed
            // is left alone, so the actor can still slide along the edge.
            a.setX(getSceneWidth() - a.getWidth());
            a.setXVelocity(0);
        }
        if (a.getY() + a.getHeight() > getSceneHeight()) {
            a.setY(getSceneHeight() - a.getHeight());
            a.setYVelocity(0);
        }
    });
}

}  // namespace mw
