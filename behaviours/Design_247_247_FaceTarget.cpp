/*
 * Points the actor at a target on every update in which that target is set and alive. The listener
 * measures the gap between the two centres, publishes it in _DistanceX and _DistanceY, and turns
 * it into an angle.
 */
#include "behaviours/Design_247_247_FaceTarget.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"
#include "engine/Actor.h"

namespace mw {

using kit::changed;

Design_247_247_FaceTarget::Design_247_247_FaceTarget(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Distance X", "_DistanceX", &_DistanceX, 0.0);
    attribute("Distance Y", "_DistanceY", &_DistanceY, 0.0);
    attribute("Facing", "_Facing", &_Facing, -90.0);
    attribute("Target Actor", "_TargetActor", &_TargetActor, AttrKind::Actor);
    kit::bindActor(*this, actorRef_);
}

void Design_247_247_FaceTarget::init() {
    addWhenUpdatedListener(nullptr, [this](double) {
        ActorPtr target = _TargetActor.actor();
        // Without a live target the actor keeps its last angle and the distances keep their last
        // values.
        if (!target || !target->isAlive()) return;
        _DistanceX = target->getXCenter() - actor->getXCenter();
        changed(*this, "_DistanceX", _DistanceX);
        _DistanceY = target->getYCenter() - actor->getYCenter();
        changed(*this, "_DistanceY", _DistanceY);
        const double d = std::atan2(_DistanceY, _DistanceX) * kit::kRadToDeg;
        // _Facing, in degrees, is subtracted as the artwork's own direction. With the default -90,
        // a target directly to the right gives 0 + 90 = 90 degrees, passed on in radians.
        actor->setAngle((d - _Facing) * kit::kDegToRad);
    });
}

}  // namespace mw
