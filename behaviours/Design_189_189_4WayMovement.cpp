#include "behaviours/Design_189_189_4WayMovement.h"

#include "behaviours/BehaviourKit.h"
#include "behaviours/WalkAnimations.h"

namespace mw {

using kit::changed;

Design_189_189_4WayMovement::Design_189_189_4WayMovement(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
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
    addMessage("_customEvent_MoveRight", [this](const ListPtr&) { _customEvent_MoveRight(); return Value::null(); });
    addMessage("_customEvent_MoveLeft", [this](const ListPtr&) { _customEvent_MoveLeft(); return Value::null(); });
    addMessage("_customEvent_MoveDown", [this](const ListPtr&) { _customEvent_MoveDown(); return Value::null(); });
    addMessage("_customEvent_MoveUp", [this](const ListPtr&) { _customEvent_MoveUp(); return Value::null(); });
}

void Design_189_189_4WayMovement::init() {
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_189_189_4WayMovement::update() {
    if (_UseControls) {
        _MoveX = (kit::held(*this, _RightControl) ? 1 : 0) - (kit::held(*this, _LeftControl) ? 1 : 0);
        changed(*this, "_MoveX", _MoveX);
        _MoveY = (kit::held(*this, _DownControl) ? 1 : 0) - (kit::held(*this, _UpControl) ? 1 : 0);
        changed(*this, "_MoveY", _MoveY);
    }
    if (_DiagonalStop && _MoveX != 0 && _MoveY != 0) {
        actor->setXVelocity(0);
        actor->setYVelocity(0);
    } else {
        actor->setXVelocity(_MoveX != 0 && (_MoveY == 0 || _PreferX) ? _MoveX * _Speed : 0);
        actor->setYVelocity(_MoveY != 0 && (_MoveX == 0 || !_PreferX) ? _MoveY * _Speed : 0);
    }
    if (_StopTurning && (_MoveX != 0 || _MoveY != 0)) actor->setAngularVelocity(0);
    // the axis asked for last wins the next time both are asked for
    if (_MoveX != 0 && _MoveY == 0) {
        _PreferX = false;
        changed(*this, "_PreferX", _PreferX);
    } else if (_MoveY != 0 && _MoveX == 0) {
        _PreferX = true;
        changed(*this, "_PreferX", _PreferX);
    }
    _MoveX = 0;
    changed(*this, "_MoveX", _MoveX);
    _MoveY = 0;
    changed(*this, "_MoveY", _MoveY);
    if (_UseAnimations)
        walkAnimations(*actor, {_UpAnimation, _UpAnimationIdle, _DownAnimation, _DownAnimationIdle, _LeftAnimation,
                                _LeftAnimationIdle, _RightAnimation, _RightAnimationIdle},
                       true);
}

void Design_189_189_4WayMovement::_customEvent_MoveRight() { _MoveX = 1; changed(*this, "_MoveX", _MoveX); }
void Design_189_189_4WayMovement::_customEvent_MoveLeft() { _MoveX = -1; changed(*this, "_MoveX", _MoveX); }
void Design_189_189_4WayMovement::_customEvent_MoveDown() { _MoveY = 1; changed(*this, "_MoveY", _MoveY); }
void Design_189_189_4WayMovement::_customEvent_MoveUp() { _MoveY = -1; changed(*this, "_MoveY", _MoveY); }

}  // namespace mw
