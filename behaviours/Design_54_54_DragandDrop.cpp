/*
 * Carries the actor by setting its position directly. Each update takes one of two branches on
 * _Grabbed: a press on the actor records how far its position lies from the pointer and sets the
 * flag, and later updates put the actor at pointer plus offset until a release clears it.
 * Positions are in scene coordinates, while the mouse is in screen coordinates, so the scroll is
 * added or subtracted wherever the two meet.
 */
#include "behaviours/Design_54_54_DragandDrop.h"

#include <algorithm>

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_54_54_DragandDrop::Design_54_54_DragandDrop(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Grabbed", "_Grabbed", &_Grabbed, false);
    attribute("X Offset", "_XOffset", &_XOffset, 0.0);
    attribute("Y Offset", "_YOffset", &_YOffset, 0.0);
    attribute("Old X", "_OldX", &_OldX, 0.0);
    attribute("Old Y", "_OldY", &_OldY, 0.0);
    attribute("Cannot Exit Screen", "_CannotExitScreen", &_CannotExitScreen, true);
    kit::bindActor(*this, actorRef_);
}

void Design_54_54_DragandDrop::init() {
    actor->makeAlwaysSimulate();
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
    addWhenDrawingListener([this](G& g, double, double) {
        if (!_Grabbed) return;
        kit::debugLine(*this, g, _OldX - getScreenX(), _OldY - getScreenY(), getMouseX(), getMouseY());
    });
}

void Design_54_54_DragandDrop::update() {
    if (_Grabbed) {
        if (isMouseDown()) {
            if (_CannotExitScreen) {
                // the lower clamp last: an actor larger than the screen keeps to its left/top edge
                double x = std::min(getScreenWidth() - actor->getWidth(), getMouseX() + _XOffset);
                // With a 640 wide screen, a 50 wide actor and an offset of -10, a pointer at 630
                // gives min(590, 620) = 590, and one at 5 gives -5, raised to 0.
                if (x < 0) x = 0;
                actor->setX(getScreenX() + x);
                double y = std::min(getScreenHeight() - actor->getHeight(), getMouseY() + _YOffset);
                if (y < 0) y = 0;
                actor->setY(getScreenY() + y);
            } else {
                actor->setX(getScreenX() + getMouseX() + _XOffset);
                actor->setY(getScreenY() + getMouseY() + _YOffset);
            }
            // Position alone drives the actor here; leftover velocity would move it away from the
            // pointer between updates.
            actor->setVelocity(0, 0);
            actor->setAngularVelocity(0);
        }
        if (isMouseReleased()) {
            _Grabbed = false;
            changed(*this, "_Grabbed", _Grabbed);
        }
    } else if (actor->isMousePressed()) {
        // the grab step does not look for a release: a press and release in one step stay grabbed
        _XOffset = actor->getX() - (getScreenX() + getMouseX());
        changed(*this, "_XOffset", _XOffset);
        _YOffset = actor->getY() - (getScreenY() + getMouseY());
        changed(*this, "_YOffset", _YOffset);
        _OldX = getScreenX() + getMouseX();
        changed(*this, "_OldX", _OldX);
        _OldY = getScreenY() + getMouseY();
        changed(*this, "_OldY", _OldY);
        _Grabbed = true;
        changed(*this, "_Grabbed", _Grabbed);
    }
}

}  // namespace mw
