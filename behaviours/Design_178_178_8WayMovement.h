// "8 Way Movement": moves along both axes at once, optionally no faster on a diagonal.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_178_178_8WayMovement : public ActorScript {
public:
    Design_178_178_8WayMovement(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_178_178_8WayMovement"; }
    void init() override;

    virtual void _customEvent_MoveRight();
    virtual void _customEvent_MoveLeft();
    virtual void _customEvent_MoveDown();
    virtual void _customEvent_MoveUp();

    OptText _RightControl;
    double _MoveX = 0;
    OptText _DownControl;
    OptText _LeftControl;
    double _Sqrt2 = 0;
    bool _StopTurningWhileMoving = true;
    double _MoveY = 0;
    bool _NormalizeDiagonalSpeed = true;
    bool _UseControls = true;
    double _Speed = 30;
    Value actorRef_;
    OptText _UpAnimation;
    OptText _UpAnimationIdle;
    bool _UseAnimations = true;
    OptText _LeftAnimation;
    OptText _LeftAnimationIdle;
    OptText _DownAnimation;
    OptText _DownAnimationIdle;
    bool _PreferVerticalAnimtations = false;
    OptText _RightAnimation;
    OptText _RightAnimationIdle;
    OptText _UpControl;

private:
    void update();
};

}  // namespace mw
