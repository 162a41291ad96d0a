/*
 * Drags the actor by steering its velocity, not by placing it, so it trails the pointer. A press
 * stores the offset from pointer to centre; while the button is held, each update measures the
 * remaining distance and direction and derives a velocity from them. A release then either stops
 * the actor or lets it drift at a reduced speed.
 */
#include "behaviours/Design_84_84_FollowDragandDrop.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_84_84_FollowDragandDrop::Design_84_84_FollowDragandDrop(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("X Offset", "_XOffset", &_XOffset, 0.0);
    attribute("Y Offset", "_YOffset", &_YOffset, 0.0);
    attribute("Grabbed", "_Grabbed", &_Grabbed, false);
    attribute("Old X", "_OldX", &_OldX, 0.0);
    attribute("Old Y", "_OldY", &_OldY, 0.0);
    attribute("Distance X", "_DistanceX", &_DistanceX, 0.0);
    attribute("Distance Y", "_DistanceY", &_DistanceY, 0.0);
    attribute("Distance", "_Distance", &_Distance, 0.0);
    attribute("Direction", "_Direction", &_Direction, 0.0);
    attribute("Minimum Speed", "_MinimumSpeed", &_MinimumSpeed, 5.0);
    attribute("Speed", "_Speed", &_Speed, 1000.0);
    attribute("Screen Diagonal", "_ScreenDiagonal", &_ScreenDiagonal, 0.0);
    kit::bindActor(*this, actorRef_);
    attribute("Keep Moving on Release", "_KeepMovingonRelease", &_KeepMovingonRelease, false);
    attribute("Release Speed Factor", "_ReleaseSpeedFactor", &_ReleaseSpeedFactor, 0.5);
}

void Design_84_84_FollowDragandDrop::init() {
    // Must be set before the first drag step, which divides by it; the registered default is 0.
    _ScreenDiagonal = kit::screenDiagonal(*this);
    changed(*this, "_ScreenDiagonal", _ScreenDiagonal);
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_84_84_FollowDragandDrop::update() {
    if (_Grabbed) {
        if (isMouseDown()) {
            // Subtracting the offset gives the grabbed point, so the distance is 0 at the moment
            // of the grab. With the pointer at 100 and the centre at 110 the offset is 10; moving
            // the pointer to 150 gives 150 - (110 - 10) = 50.
            _DistanceX = (getScreenX() + getMouseX()) - (actor->getXCenter() - _XOffset);
            changed(*this, "_DistanceX", _DistanceX);
            _DistanceY = (getScreenY() + getMouseY()) - (actor->getYCenter() - _YOffset);
            changed(*this, "_DistanceY", _DistanceY);
            _Distance = std::sqrt(_DistanceX * _DistanceX + _DistanceY * _DistanceY);
            changed(*this, "_Distance", _Distance);
            _Direction = std::atan2(_DistanceY, _DistanceX) * kit::kRadToDeg;
            changed(*this, "_Direction", _Direction);
            // At the default settings, a distance of 80 on a diagonal of 800 gives 5 + 1000 * 0.1
            // = 105. Distance 0 is handled apart, because the minimum speed would otherwise push
            // the actor off its target.
            if (_Distance > 0) actor->setVelocity(_Direction, _MinimumSpeed + _Speed * (_Distance / _ScreenDiagonal));
            else actor->setVelocity(0, 0);
            actor->setAngularVelocity(0);
        }
        if (isMouseReleased()) {
            if (_KeepMovingonRelease) {
                // Scales the velocity left by the last drag step: 200 becomes 100 at the default
                // factor of 0.5.
                actor->setXVelocity(actor->getXVelocity() * _ReleaseSpeedFactor);
                actor->setYVelocity(actor->getYVelocity() * _ReleaseSpeedFactor);
            } else {
                actor->setVelocity(0, 0);
            }
            _Grabbed = false;
            changed(*this, "_Grabbed", _Grabbed);
        }
    } else if (actor->isMousePressed()) {
        _XOffset = actor->getXCenter() - (getScreenX() + getMouseX());
        changed(*this, "_XOffset", _XOffset);
        _YOffset = actor->getYCenter() - (getScreenY() + getMouseY());
        changed(*this, "_YOffset", _YOffset);
        _Grabbed = true;
        changed(*this, "_Grabbed", _Grabbed);
    }
}

}  // namespace mw
