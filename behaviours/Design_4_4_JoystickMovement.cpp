/*
 * Drives the actor's horizontal speed from one joystick and lets its motion fade while the stick
 * is at rest. init() enables and styles the stick named by stickNumber() and registers update(),
 * which looks the number up again each step. With no usable number no stick is enabled and
 * update() only applies the slowdown.
 */
#include "behaviours/Design_4_4_JoystickMovement.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"
#include "engine/Engine.h"

namespace mw {

Design_4_4_JoystickMovement::Design_4_4_JoystickMovement(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Speed", "_Speed", &_Speed, 10.0);
    attribute("Slowdown", "_Slowdown", &_Slowdown, 0.9);
    attribute("Facing", "_Facing", &_Facing, 0.0);
    attribute("Fixed X-Position", "_FixedXPosition", &_FixedXPosition, 50.0);
    attribute("Fixed Y-Position", "_FixedYPosition", &_FixedYPosition, 50.0);
    attribute("Fixed", "_Fixed", &_Fixed, false);
    attribute("Joystick Number", "_JoystickNumber", &_JoystickNumber, std::string());
    kit::bindActor(*this, actorRef_);
}

// Accepts just the exact texts "1" and "2". The 0 for everything else is what both callers test as
// "no stick".
int Design_4_4_JoystickMovement::stickNumber() const {
    if (_JoystickNumber == std::string("1")) return 1;
    if (_JoystickNumber == std::string("2")) return 2;
    return 0;
}

void Design_4_4_JoystickMovement::init() {
    if (int n = stickNumber()) {
        JoystickController& sticks = engine().input().joystick();
        sticks.enable(n);
        if (_Fixed) {
            // The configured position is applied only in this style; the other branch leaves the
            // stick's position alone.
            sticks.setStyle(n, JoystickController::Static);
            sticks.setX(n, _FixedXPosition);
            sticks.setY(n, _FixedYPosition);
        } else {
            sticks.setStyle(n, JoystickController::Absolute);
        }
    }
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_4_4_JoystickMovement::update() {
    const int n = stickNumber();
    const JoystickController& sticks = engine().input().joystick();
    const double dist = n ? sticks.getDistance(n) : 0;
    // A NaN distance counts as a stick at rest, which keeps it out of the velocity calculation.
    if (n && !std::isnan(dist) && dist != 0) {
        // the sine of the stick's direction, as the game has always used it
        actor->setXVelocity(std::sin(sticks.getDirection(n) * kit::kDegToRad) * dist * _Speed);
        return;
    }
    // The factor applies once per step, so with the default 0.9 a speed of 100 becomes 90, then
    // 81. Spin fades the same way, but neither fades while the stick is held.
    actor->setXVelocity(actor->getXVelocity() * _Slowdown);
    actor->setAngularVelocity(actor->getAngularVelocity() * _Slowdown);
}

}  // namespace mw
