/*
 * Sets the actor's horizontal speed each step from _MoveX, which comes from the two controls or,
 * with those switched off, from the MoveRight and MoveLeft events. update() clears the value after
 * use, so an event has to be sent again for every step of walking. init() records the height at
 * which update() can hold the actor. Animation comes last because it reads back the speed that was
 * just set.
 */
#include "behaviours/Design_2_2_2WayHorizontalMovement.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;
using kit::orNull;

Design_2_2_2WayHorizontalMovement::Design_2_2_2WayHorizontalMovement(Engine* e, ActorPtr a)
    : ActorScript(e, std::move(a)) {
    attribute("Right Control", "_RightControl", &_RightControl, std::nullopt);
    attribute("Left Control", "_LeftControl", &_LeftControl, std::nullopt);
    attribute("Use Controls", "_UseControls", &_UseControls, true);
    attribute("Prevent Vertical Movement", "_PreventVerticalMovement", &_PreventVerticalMovement, false);
    attribute("Move X", "_MoveX", &_MoveX, 0.0);
    attribute("Left Animation", "_LeftAnimation", &_LeftAnimation, std::nullopt);
    attribute("Right Animation (Idle)", "_RightAnimationIdle", &_RightAnimationIdle, std::nullopt);
    attribute("Start Y", "_StartY", &_StartY, 0.0);
    attribute("Speed", "_Speed", &_Speed, 30.0);
    attribute("Left Animation (Idle)", "_LeftAnimationIdle", &_LeftAnimationIdle, std::nullopt);
    attribute("Stop Turning", "_StopTurning", &_StopTurning, true);
    attribute("Right Animation", "_RightAnimation", &_RightAnimation, std::nullopt);
    attribute("Use Animations", "_UseAnimations", &_UseAnimations, true);
    kit::bindActor(*this, actorRef_);
    kit::event(*this, "_customEvent_MoveRight", [this] { _customEvent_MoveRight(); });
    kit::event(*this, "_customEvent_MoveLeft", [this] { _customEvent_MoveLeft(); });
}

void Design_2_2_2WayHorizontalMovement::init() {
    // the top edge rounded to a whole pixel, as the actor reports it by default
    _StartY = asNumber(Value(std::round(actor->getY())));
    changed(*this, "_StartY", _StartY);
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_2_2_2WayHorizontalMovement::update() {
    // The axis value replaces whatever an event stored since the last step, so the events have an
    // effect only while _UseControls is false.
    if (_UseControls) {
        _MoveX = kit::axis(*this, _RightControl, _LeftControl);
        changed(*this, "_MoveX", _MoveX);
    }
    actor->setXVelocity(_MoveX * _Speed);
    // Both lines are needed: restoring the height undoes drift that has already happened, and
    // clearing the speed keeps the actor from drifting off again.
    if (_PreventVerticalMovement) {
        actor->setY(_StartY);
        actor->setYVelocity(0);
    }
    // Spin is stopped only while a move is asked for, so a standing actor can still be turned by
    // something else.
    if (_StopTurning && _MoveX != 0) actor->setAngularVelocity(0);
    _MoveX = 0;
    changed(*this, "_MoveX", _MoveX);
    if (_UseAnimations) {
        const double v = actor->getXVelocity();
        if (v < 0) {
            actor->setAnimation(orNull(_LeftAnimation));
        } else if (v > 0) {
            actor->setAnimation(orNull(_RightAnimation));
        } else if (v == 0) {
            // The current animation serves as the memory of the last direction: a walking
            // animation changes to its idle partner, and whatever else is playing is left alone.
            // No separate field stores which way the actor was going.
            if (actor->getAnimation() == orNull(_LeftAnimation)) actor->setAnimation(orNull(_LeftAnimationIdle));
            else if (actor->getAnimation() == orNull(_RightAnimation)) actor->setAnimation(orNull(_RightAnimationIdle));
        }
    }
}

// Only records the wish; the speed changes in the next update(). If both events arrive before it,
// the later one wins, as each overwrites _MoveX.
void Design_2_2_2WayHorizontalMovement::_customEvent_MoveRight() {
    _MoveX = 1;
    changed(*this, "_MoveX", _MoveX);
}

void Design_2_2_2WayHorizontalMovement::_customEvent_MoveLeft() {
    _MoveX = -1;
    changed(*this, "_MoveX", _MoveX);
}

}  // namespace mw
