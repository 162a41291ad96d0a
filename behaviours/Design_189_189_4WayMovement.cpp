/*
 * Turns two per-step move values into the actor's velocity and lets one axis through when both are
 * asked for. The constructor binds the settings, init() registers update(), and update() reads the
 * controls, sets the velocity, notes which axis should win a later tie, then clears the moves and
 * animates. _PreferX carries that note from one step to the next.
 */
#include "behaviours/Design_189_189_4WayMovement.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_189_189_4WayMovement::Design_189_189_4WayMovement(Engine* e, ActorPtr a) : GridMovement(e, std::move(a)) {
    attribute("Right Control", "_RightControl", &_RightControl, std::nullopt);
    attribute("Down Control", "_DownControl", &_DownControl, std::nullopt);
    attribute("Left Control", "_LeftControl", &_LeftControl, std::nullopt);
    attribute("Move X", "_MoveX", &_MoveX, 0.0);
    attribute("Move Y", "_MoveY", &_MoveY, 0.0);
    attribute("Stop Turning", "_StopTurning", &_StopTurning, true);
    attribute("Speed", "_Speed", &_Speed, 30.0);
    attribute("Use Controls", "_UseControls", &_UseControls, true);
    attribute("X Idle", "_XIdle", &_XIdle, false);
    attribute("Prefer X", "_PreferX", &_PreferX, false);
    kit::bindActor(*this, actorRef_);
    attribute("Diagonal Stop", "_DiagonalStop", &_DiagonalStop, false);
    attribute("Up Animation", "_UpAnimation", &_UpAnimation, std::nullopt);
    attribute("Up Animation (Idle)", "_UpAnimationIdle", &_UpAnimationIdle, std::nullopt);
    attribute("Y Idle", "_YIdle", &_YIdle, false);
    attribute("Left Animation", "_LeftAnimation", &_LeftAnimation, std::nullopt);
    attribute("Left Animation (Idle)", "_LeftAnimationIdle", &_LeftAnimationIdle, std::nullopt);
    attribute("Down Animation", "_DownAnimation", &_DownAnimation, std::nullopt);
    attribute("Down Animation (Idle)", "_DownAnimationIdle", &_DownAnimationIdle, std::nullopt);
    attribute("Use Animations", "_UseAnimations", &_UseAnimations, true);
    attribute("Right Animation", "_RightAnimation", &_RightAnimation, std::nullopt);
    attribute("Right Animation (Idle)", "_RightAnimationIdle", &_RightAnimationIdle, std::nullopt);
    attribute("Up Control", "_UpControl", &_UpControl, std::nullopt);
    addMoveEvents();
}

void Design_189_189_4WayMovement::init() {
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_189_189_4WayMovement::update() {
    readControls();
    // With _DiagonalStop on, asking for both axes at once makes the actor stand still instead of
    // choosing one of them.
    if (_DiagonalStop && _MoveX != 0 && _MoveY != 0) {
        actor->setXVelocity(0);
        actor->setYVelocity(0);
    } else {
        // When both moves are non-zero the two conditions exclude each other, so one axis gets the
        // speed. With _MoveX 1, _MoveY -1 and _Speed 30, _PreferX true gives (30, 0) and false
        // gives (0, -30).
        actor->setXVelocity(_MoveX != 0 && (_MoveY == 0 || _PreferX) ? _MoveX * _Speed : 0);
        actor->setYVelocity(_MoveY != 0 && (_MoveX == 0 || !_PreferX) ? _MoveY * _Speed : 0);
    }
    if (_StopTurning && (_MoveX != 0 || _MoveY != 0)) actor->setAngularVelocity(0);
    // the axis asked for last wins the next time both are asked for
    if (_MoveX != 0 && _MoveY == 0) {
        // Moving along X alone hands the next tie to Y, so adding a vertical control while holding
        // a horizontal one turns the actor. While both are held neither branch runs, which keeps
        // the winner from flipping every step.
        _PreferX = false;
        changed(*this, "_PreferX", _PreferX);
    } else if (_MoveY != 0 && _MoveX == 0) {
        _PreferX = true;
        changed(*this, "_PreferX", _PreferX);
    }
    // Has to stay below the velocity and preference code, which still needs this step's moves.
    clearMoves();
    animate(true);
}

}  // namespace mw
