/*
 * Patrols by velocity alone: init fixes two bounds and a starting velocity, and the listeners then
 * change the velocity only past a bound or on a side collision. In between, the actor keeps
 * whatever velocity it has.
 */
#include "behaviours/Design_61_61_BackandForthHorizontally.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_61_61_BackandForthHorizontally::Design_61_61_BackandForthHorizontally(Engine* e, ActorPtr a)
    : ActorScript(e, std::move(a)) {
    attribute("Distance Left", "_DistanceLeft", &_DistanceLeft, 100.0);
    attribute("Speed", "_Speed", &_Speed, 10.0);
    attribute("Initial Direction", "_InitialDirection", &_InitialDirection, 0.0);
    attribute("Distance Right", "_DistanceRight", &_DistanceRight, 100.0);
    attribute("Change Direction on Collision", "_ChangeDirectiononCollision", &_ChangeDirectiononCollision, true);
    attribute("Start", "_Start", &_Start, 0.0);
    attribute("End", "_End", &_End, 0.0);
    kit::bindActor(*this, actorRef_);
}

void Design_61_61_BackandForthHorizontally::init() {
    actor->makeAlwaysSimulate();
    // A centre at 300 with both distances at 100 gives bounds of 200 and 400.
    _Start = actor->getXCenter() - _DistanceLeft;
    changed(*this, "_Start", _Start);
    _End = actor->getXCenter() + _DistanceRight;
    changed(*this, "_End", _End);
    // The direction is a factor: -1 starts left, 1 starts right, and the default 0 leaves the
    // actor standing between its bounds.
    actor->setXVelocity(_InitialDirection * _Speed);
    addWhenUpdatedListener(nullptr, [this](double) {
        if (actor->getXCenter() > _End) {
            // Sets a fixed sign instead of negating, so an actor still outside on the next update
            // is not turned round again.
            actor->setXVelocity(-_Speed);
            actor->setAnimation("Animation 1");
        } else if (actor->getXCenter() < _Start) {
            actor->setXVelocity(_Speed);
            actor->setAnimation("Animation 0");
        }
    });
    addCollisionListener(nullptr, [this](const Collision& c) {
        if (!_ChangeDirectiononCollision) return;
        if (c.thisFromLeft) actor->setXVelocity(_Speed);
        if (c.thisFromRight) actor->setXVelocity(-_Speed);
    });
    addWhenDrawingListener([this](G& g, double, double) {
        const double y = actor->getYCenter() - getScreenY();
        kit::debugLine(*this, g, _Start - getScreenX(), y, _End - getScreenX(), y);
    });
}

}  // namespace mw
