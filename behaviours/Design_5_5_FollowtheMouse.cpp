/*
 * Registers its settings under display names when constructed, then measures the screen diagonal
 * in init and publishes it; no other setting is read by this class.
 */
#include "behaviours/Design_5_5_FollowtheMouse.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

Design_5_5_FollowtheMouse::Design_5_5_FollowtheMouse(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Distance X", "_DistanceX", &_DistanceX, 0.0);
    attribute("Distance Y", "_DistanceY", &_DistanceY, 0.0);
    attribute("Distance", "_Distance", &_Distance, 0.0);
    attribute("Direction", "_Direction", &_Direction, 0.0);
    attribute("Speed", "_Speed", &_Speed, 30.0);
    attribute("Margin", "_Margin", &_Margin, 0.0);
    attribute("Easing", "_Easing", &_Easing, true);
    attribute("Minimum Easing Speed", "_MinimumEasingSpeed", &_MinimumEasingSpeed, 5.0);
    attribute("Screen Diagonal", "_ScreenDiagonal", &_ScreenDiagonal, 0.0);
    kit::bindActor(*this, actorRef_);
}

void Design_5_5_FollowtheMouse::init() {
    // Measured once, replacing the registered 0; a screen size that changes later, for instance
    // through a zoom, is not picked up.
    _ScreenDiagonal = kit::screenDiagonal(*this);
    kit::changed(*this, "_ScreenDiagonal", _ScreenDiagonal);
    addWhenUpdatedListener(nullptr, [](double) {});
}

}  // namespace mw
