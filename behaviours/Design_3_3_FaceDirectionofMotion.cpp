/*
 * Turns the actor to the angle of its velocity on each update while it moves faster than
 * _IdleThreshold. At or below that speed it keeps its last angle and only has its spin stopped.
 */
#include "behaviours/Design_3_3_FaceDirectionofMotion.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"

namespace mw {

Design_3_3_FaceDirectionofMotion::Design_3_3_FaceDirectionofMotion(Engine* e, ActorPtr a)
    : ActorScript(e, std::move(a)) {
    attribute("Facing", "_Facing", &_Facing, -90.0);
    attribute("Idle Threshold", "_IdleThreshold", &_IdleThreshold, 1.0);
    kit::bindActor(*this, actorRef_);
}

void Design_3_3_FaceDirectionofMotion::init() {
    addWhenUpdatedListener(nullptr, [this](double) {
        const double vx = actor->getXVelocity(), vy = actor->getYVelocity();
        // Comparing squares gives the same answer as comparing speeds, without a square root, for
        // a threshold of zero or more.
        if (vx * vx + vy * vy > _IdleThreshold * _IdleThreshold) {
            const double d = std::atan2(vy, vx) * kit::kRadToDeg;
            // Moving straight down gives 90 degrees, and the default _Facing of -90 makes that
            // 180.
            actor->setAngle((d - _Facing) * kit::kDegToRad);
        } else {
            actor->setAngularVelocity(0);
        }
    });
}

}  // namespace mw
