/*
 * Sends the actor up and down by setting its vertical speed at two limits. init() fixes _Start and
 * _End from the centre at that moment and registers the update, collision and drawing listeners
 * that do the rest. Y grows downward, so _Start is the upper limit: a centre at 200 with both
 * distances 100 gives 100 and 300.
 */
#include "behaviours/Design_33_33_BackandForthVertically.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_33_33_BackandForthVertically::Design_33_33_BackandForthVertically(Engine* e, ActorPtr a)
    : ActorScript(e, std::move(a)) {
    attribute("Distance Up", "_DistanceUp", &_DistanceUp, 100.0);
    attribute("Speed", "_Speed", &_Speed, 10.0);
    attribute("Initial Direction", "_InitialDirection", &_InitialDirection, 0.0);
    attribute("Distance Down", "_DistanceDown", &_DistanceDown, 100.0);
    attribute("Change Direction on Collision", "_ChangeDirectiononCollision", &_ChangeDirectiononCollision, true);
    attribute("Start", "_Start", &_Start, 0.0);
    attribute("End", "_End", &_End, 0.0);
    kit::bindActor(*this, actorRef_);
}

void Design_33_33_BackandForthVertically::init() {
    actor->makeAlwaysSimulate();
    _Start = actor->getYCenter() - _DistanceUp;
    changed(*this, "_Start", _Start);
    _End = actor->getYCenter() + _DistanceDown;
    changed(*this, "_End", _End);
    // A direction of 1 starts downward and -1 upward. The default 0 leaves the actor still until a
    // collision or a crossed limit gives it speed.
    actor->setYVelocity(_InitialDirection * _Speed);
    addWhenUpdatedListener(nullptr, [this](double) {
        // The speed is set outright rather than negated, so an actor still past the limit on the
        // next step keeps heading back instead of flipping again.
        if (actor->getYCenter() > _End) actor->setYVelocity(-_Speed);
        else if (actor->getYCenter() < _Start) actor->setYVelocity(_Speed);
    });
    addCollisionListener(nullptr, [this](const Collision& c) {
        if (!_ChangeDirectiononCollision) return;
        if (c.thisFromTop) actor->setYVelocity(_Speed);
        if (c.thisFromBottom) actor->setYVelocity(-_Speed);
    });
    addWhenDrawingListener([this](G& g, double, double) {
        // The limits are in scene coordinates, so the screen's position is subtracted before
        // drawing.
        const double x = actor->getXCenter() - getScreenX();
        kit::debugLine(*this, g, x, _Start - getScreenY(), x, _End - getScreenY());
    });
}

}  // namespace mw
