/*
 * Turns the two move values into a velocity at each update, with both axes free to act together.
 * The constructor binds the attributes and adds the move events, and init starts the updates.
 * Within an update the order matters: controls are read first, the velocities are set from _MoveX
 * and _MoveY, and only then do clearMoves and animate run. Those two and readControls come from
 * GridMovement.
 */
#include "behaviours/Design_178_178_8WayMovement.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_178_178_8WayMovement::Design_178_178_8WayMovement(Engine* e, ActorPtr a) : GridMovement(e, std::move(a)) {
    attribute("Right Control", "_RightControl", &_RightControl, std::nullopt);
    attribute("Move X", "_MoveX", &_MoveX, 0.0);
    attribute("Down Control", "_DownControl", &_DownControl, std::nullopt);
    attribute("Left Control", "_LeftControl", &_LeftControl, std::nullopt);
    attribute("Sqrt2", "_Sqrt2", &_Sqrt2, 0.0);
    attribute("Stop Turning While Moving", "_StopTurningWhileMoving", &_StopTurningWhileMoving, true);
    attribute("Move Y", "_MoveY", &_MoveY, 0.0);
    attribute("Normalize Diagonal Speed", "_NormalizeDiagonalSpeed", &_NormalizeDiagonalSpeed, true);
    attribute("Use Controls", "_UseControls", &_UseControls, true);
    attribute("Speed", "_Speed", &_Speed, 30.0);
    kit::bindActor(*this, actorRef_);
    attribute("Up Animation", "_UpAnimation", &_UpAnimation, std::nullopt);
    attribute("Up Animation (Idle)", "_UpAnimationIdle", &_UpAnimationIdle, std::nullopt);
    attribute("Use Animations", "_UseAnimations", &_UseAnimations, true);
    attribute("Left Animation", "_LeftAnimation", &_LeftAnimation, std::nullopt);
    attribute("Left Animation (Idle)", "_LeftAnimationIdle", &_LeftAnimationIdle, std::nullopt);
    attribute("Down Animation", "_DownAnimation", &_DownAnimation, std::nullopt);
    attribute("Down Animation (Idle)", "_DownAnimationIdle", &_DownAnimationIdle, std::nullopt);
    attribute("Prefer Vertical Animtations", "_PreferVerticalAnimtations", &_PreferVerticalAnimtations, false);
    attribute("Right Animation", "_RightAnimation", &_RightAnimation, std::nullopt);
    attribute("Right Animation (Idle)", "_RightAnimationIdle", &_RightAnimationIdle, std::nullopt);
    attribute("Up Control", "_UpControl", &_UpControl, std::nullopt);
    addMoveEvents();
}

void Design_178_178_8WayMovement::init() {
    // Replaces whatever the attribute held, such as its default 0, before the first update divides
    // by it.
    _Sqrt2 = asNumber(Value(1.4142135623730951));
    changed(*this, "_Sqrt2", _Sqrt2);
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_178_178_8WayMovement::update() {
    readControls();
    // With speed 30 and both moves at 1, each axis gets 30 / 1.4142, about 21.21, and the combined
    // speed is 30 again; undivided it would be about 42.43.
    if (_NormalizeDiagonalSpeed && _MoveX != 0 && _MoveY != 0) {
        actor->setXVelocity(_MoveX * _Speed / _Sqrt2);
        actor->setYVelocity(_MoveY * _Speed / _Sqrt2);
    } else {
        actor->setXVelocity(_MoveX * _Speed);
        actor->setYVelocity(_MoveY * _Speed);
    }
    // An idle actor keeps its spin, as only a move on some axis stops it.
    if (_StopTurningWhileMoving && (_MoveX != 0 || _MoveY != 0)) actor->setAngularVelocity(0);
    clearMoves();
    animate(_PreferVerticalAnimtations);
}

}  // namespace mw
