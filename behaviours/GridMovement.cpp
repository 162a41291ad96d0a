/*
 * Turns held controls or fired move events into a request, _MoveX and _MoveY, and picks the
 * matching walking animation. Right and down are 1, left and up are -1, and 0 is no request on
 * that axis. Each write to either field is followed by changed() with the field's name, so a new
 * write here needs the same pair.
 */
#include "behaviours/GridMovement.h"

#include "behaviours/BehaviourKit.h"
#include "behaviours/WalkAnimations.h"

namespace mw {

using kit::changed;

// The lambdas call virtual handlers through this, so an override in a derived class is the one
// that runs.
void GridMovement::addMoveEvents() {
    kit::event(*this, "_customEvent_MoveRight", [this] { _customEvent_MoveRight(); });
    kit::event(*this, "_customEvent_MoveLeft", [this] { _customEvent_MoveLeft(); });
    kit::event(*this, "_customEvent_MoveDown", [this] { _customEvent_MoveDown(); });
    kit::event(*this, "_customEvent_MoveUp", [this] { _customEvent_MoveUp(); });
}

// With controls on, both axes are overwritten, so a request made by an event before this call is
// lost; with them off, event requests stay until clearMoves().
void GridMovement::readControls() {
    if (!_UseControls) return;
    _MoveX = kit::axis(*this, _RightControl, _LeftControl);
    changed(*this, "_MoveX", _MoveX);
    _MoveY = kit::axis(*this, _DownControl, _UpControl);
    changed(*this, "_MoveY", _MoveY);
}

void GridMovement::clearMoves() {
    _MoveX = 0;
    changed(*this, "_MoveX", _MoveX);
    _MoveY = 0;
    changed(*this, "_MoveY", _MoveY);
}

void GridMovement::animate(bool verticalAlways) {
    if (!_UseAnimations) return;
    walkAnimations(*actor, {_UpAnimation, _UpAnimationIdle, _DownAnimation, _DownAnimationIdle, _LeftAnimation,
                            _LeftAnimationIdle, _RightAnimation, _RightAnimationIdle},
                   verticalAlways);
}

void GridMovement::_customEvent_MoveRight() { _MoveX = 1; changed(*this, "_MoveX", _MoveX); }
void GridMovement::_customEvent_MoveLeft() { _MoveX = -1; changed(*this, "_MoveX", _MoveX); }
void GridMovement::_customEvent_MoveDown() { _MoveY = 1; changed(*this, "_MoveY", _MoveY); }
void GridMovement::_customEvent_MoveUp() { _MoveY = -1; changed(*this, "_MoveY", _MoveY); }

}  // namespace mw
