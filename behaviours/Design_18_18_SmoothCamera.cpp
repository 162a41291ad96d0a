/*
 * Keeps a smoothed point that trails the actor's centre and places the camera on it. init() starts
 * the point on the actor, so there is no opening sweep from 0,0, and turns _Delay into the divisor
 * that update() uses.
 */
#include "behaviours/Design_18_18_SmoothCamera.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"
#include "engine/Log.h"

namespace mw {

using kit::changed;

Design_18_18_SmoothCamera::Design_18_18_SmoothCamera(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("auxX", "_auxX", &_auxX, 0.0);
    attribute("auxY", "_auxY", &_auxY, 0.0);
    attribute("Delay", "_Delay", &_Delay, 15.0);
    kit::bindActor(*this, actorRef_);
}

void Design_18_18_SmoothCamera::init() {
    _auxX = actor->getXCenter();
    changed(*this, "_auxX", _auxX);
    _auxY = actor->getYCenter();
    changed(*this, "_auxY", _auxY);
    // The added one lets a setting of 0 mean a divisor of 1, which follows exactly. The default 15
    // becomes 16, so a gap of 160 shrinks by 10 in the first step.
    _Delay = _Delay + 1;
    changed(*this, "_Delay", _Delay);
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_18_18_SmoothCamera::update() {
    if (_Delay == 0 || std::isnan(_Delay)) {
        // a "Delay" of -1 leaves no divisor: the camera stays where it is
        if (!warned_) Log::line("Smooth Camera: \"Delay\" " + formatNumber(_Delay - 1) + " cannot ease; the camera stays");
        // Limits the log to one line, since this branch would otherwise write on every update.
        warned_ = true;
        return;
    }
    _auxX = _auxX + (actor->getXCenter() - _auxX) / _Delay;
    changed(*this, "_auxX", _auxX);
    _auxY = _auxY + (actor->getYCenter() - _auxY) / _Delay;
    changed(*this, "_auxY", _auxY);
    kit::placeCamera(*this, _auxX, _auxY);
}

}  // namespace mw
