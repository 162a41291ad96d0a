/*
 * Steps a stored camera position toward the actor's centre, each axis on its own, and hands it to
 * the camera at each update. init starts the stored position on the centre, so the camera doesn't
 * travel in from the default 0, 0. _ScrollSpeed is a distance per update, since the elapsed time
 * is not used.
 */
#include "behaviours/Design_10_10_CameraFollow.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

namespace {
// One axis: the signed speed decides, its size moves; within reach the camera snaps.
bool chase(double& c, double t, double s) {
    if (c == t) return false;
    // With speed 10 a camera at 10 goes to 20, then snaps to a target of 25, as 20 is no longer
    // below 15; speed 0 snaps at once.
    if (s == 0) c = t;
    else if (c < t - s) c = c + std::fabs(s);
    else if (c > t + s) c = c - std::fabs(s);
    else c = t;
    return true;
}
}  // namespace

Design_10_10_CameraFollow::Design_10_10_CameraFollow(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("intendedCameraX", "_intendedCameraX", &_intendedCameraX, 0.0);
    attribute("intendedCameraY", "_intendedCameraY", &_intendedCameraY, 0.0);
    attribute("currentCameraX", "_currentCameraX", &_currentCameraX, 0.0);
    attribute("currentCameraY", "_currentCameraY", &_currentCameraY, 0.0);
    attribute("Scroll Speed", "_ScrollSpeed", &_ScrollSpeed, 0.0);
    kit::bindActor(*this, actorRef_);
}

void Design_10_10_CameraFollow::init() {
    _intendedCameraX = actor->getXCenter();
    changed(*this, "_intendedCameraX", _intendedCameraX);
    _intendedCameraY = actor->getYCenter();
    changed(*this, "_intendedCameraY", _intendedCameraY);
    _currentCameraX = _intendedCameraX;
    changed(*this, "_currentCameraX", _currentCameraX);
    _currentCameraY = _intendedCameraY;
    changed(*this, "_currentCameraY", _currentCameraY);
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_10_10_CameraFollow::update() {
    _intendedCameraX = actor->getXCenter();
    changed(*this, "_intendedCameraX", _intendedCameraX);
    _intendedCameraY = actor->getYCenter();
    changed(*this, "_intendedCameraY", _intendedCameraY);
    if (chase(_currentCameraX, _intendedCameraX, _ScrollSpeed)) changed(*this, "_currentCameraX", _currentCameraX);
    if (chase(_currentCameraY, _intendedCameraY, _ScrollSpeed)) changed(*this, "_currentCameraY", _currentCameraY);
    // Placed even when neither axis moved, which overrides a camera move made since the last
    // update.
    kit::placeCamera(*this, _currentCameraX, _currentCameraY);
}

}  // namespace mw
