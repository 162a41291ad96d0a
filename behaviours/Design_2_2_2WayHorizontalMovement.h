// "2 Way Horizontal Movement": walks the actor left and right from two controls.
#pragma once

#include "engine/Script.h"

namespace mw {

// Holds the settings and step state of a walker that can be steered by controls or by events. The
// two virtual event methods write _MoveX, and the private update() that init() hooks up consumes
// it.
class Design_2_2_2WayHorizontalMovement : public ActorScript {
public:
    Design_2_2_2WayHorizontalMovement(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_2_2_2WayHorizontalMovement"; }
    void init() override;

    virtual void _customEvent_MoveRight();
    virtual void _customEvent_MoveLeft();

    OptText _RightControl;
    OptText _LeftControl;
    bool _UseControls = true;
    bool _PreventVerticalMovement = false;
    double _MoveX = 0;
    OptText _LeftAnimation;
    OptText _RightAnimationIdle;
    // Replaced in init() by the actor's rounded top edge, so a value configured beforehand does
    // not last.
    double _StartY = 0;
    double _Speed = 30;
    OptText _LeftAnimationIdle;
    bool _StopTurning = true;
    OptText _RightAnimation;
    bool _UseAnimations = true;
    Value actorRef_;

private:
    void update();
};

}  // namespace mw
