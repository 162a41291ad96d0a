// "Pause Button": an on-screen switch that pauses and resumes the game.
#pragma once

#include "engine/Script.h"

namespace mw {

// Keeps three animations for the running game and three for the paused one, with one flag for the
// mouse and one for the game.
class Design_355_355_PauseButton : public ActorScript {
public:
    Design_355_355_PauseButton(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_355_355_PauseButton"; }
    void init() override;

    virtual void _customEvent_UpdateState();
    virtual void _customEvent_Toggle();

    OptText _NormalAnimation;
    OptText _PressedAnimation;
    // True from a press on the button until the release or until the pointer leaves.
    bool _Down = false;
    OptText _HoverAnimation;
    OptText _ActivatedNormalAnimation;
    // Written by the pause listeners, not directly by a click.
    bool _Activated = false;
    OptText _ActivatedPressedAnimation;
    OptText _ActivatedHoverAnimation;
    Value actorRef_;

private:
    void show(const OptText& plain, const OptText& activated);
};

}  // namespace mw
