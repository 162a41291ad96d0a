/*
 * Switches the game between paused and running from mouse input and keeps the button's picture in
 * line with the result. The mouse listeners remember a press in _Down and toggle on release, and
 * the toggle merely asks for the pause or resume. The pause listeners then set _Activated, so the
 * picture also follows a pause started elsewhere. show() uses that flag to pick the plain or the
 * activated animation.
 */
#include "behaviours/Design_355_355_PauseButton.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_355_355_PauseButton::Design_355_355_PauseButton(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Normal Animation", "_NormalAnimation", &_NormalAnimation, std::nullopt);
    attribute("Pressed Animation", "_PressedAnimation", &_PressedAnimation, std::nullopt);
    attribute("Down", "_Down", &_Down, false);
    attribute("Hover Animation", "_HoverAnimation", &_HoverAnimation, std::nullopt);
    attribute("Activated Normal Animation", "_ActivatedNormalAnimation", &_ActivatedNormalAnimation, std::nullopt);
    attribute("Activated", "_Activated", &_Activated, false);
    attribute("Activated Pressed Animation", "_ActivatedPressedAnimation", &_ActivatedPressedAnimation, std::nullopt);
    attribute("Activated Hover Animation", "_ActivatedHoverAnimation", &_ActivatedHoverAnimation, std::nullopt);
    kit::bindActor(*this, actorRef_);
    kit::event(*this, "_customEvent_UpdateState", [this] { _customEvent_UpdateState(); });
    kit::event(*this, "_customEvent_Toggle", [this] { _customEvent_Toggle(); });
}

void Design_355_355_PauseButton::show(const OptText& plain, const OptText& activated) {
    actor->setAnimation(kit::orNull(_Activated ? activated : plain));
}

void Design_355_355_PauseButton::init() {
    actor->anchorToScreen();
    addMouseOverActorListener(actor, [this](int state) {
        // State 3 is handled as the press: it arms the button but does not toggle yet.
        if (state != 3) return;
        show(_PressedAnimation, _ActivatedPressedAnimation);
        _Down = true;
        changed(*this, "_Down", _Down);
    });
    addMouseOverActorListener(actor, [this](int state) {
        // State 5 is handled as the release. It toggles only if _Down is set, so letting go of a
        // press that began outside the button just restores the normal picture.
        if (state != 5) return;
        // the pause listeners run inside the toggle, so "Activated" is already the new state
        if (_Down) _customEvent_Toggle();
        show(_NormalAnimation, _ActivatedNormalAnimation);
        _Down = false;
        changed(*this, "_Down", _Down);
    });
    addMouseOverActorListener(actor, [this](int state) {
        if (state != 1) return;
        show(_HoverAnimation, _ActivatedHoverAnimation);
    });
    addMouseOverActorListener(actor, [this](int state) {
        // State -1 is handled as the pointer leaving. Clearing _Down cancels the press, so
        // dragging off, coming back and releasing does not toggle.
        if (state != -1) return;
        show(_NormalAnimation, _ActivatedNormalAnimation);
        _Down = false;
        changed(*this, "_Down", _Down);
    });
    addPauseListener([this](bool paused) {
        if (!paused) return;
        // Set before the state update, because show() chooses the animation by this flag.
        _Activated = true;
        changed(*this, "_Activated", _Activated);
        _customEvent_UpdateState();
    });
    addPauseListener([this](bool paused) {
        if (paused) return;
        _Activated = false;
        changed(*this, "_Activated", _Activated);
        _customEvent_UpdateState();
    });
}

// The pointer may still rest on the button when the pause state changes, so the hover picture is
// kept in that case.
void Design_355_355_PauseButton::_customEvent_UpdateState() {
    if (actor->isMouseOver()) show(_HoverAnimation, _ActivatedHoverAnimation);
    else show(_NormalAnimation, _ActivatedNormalAnimation);
}

// Asks for the real pause state instead of relying on _Activated, so the choice does not depend on
// whether the pause listeners have run.
void Design_355_355_PauseButton::_customEvent_Toggle() {
    if (isPaused()) unpause();
    else pause();
}

}  // namespace mw
