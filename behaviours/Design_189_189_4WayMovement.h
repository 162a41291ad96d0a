// "4 Way Movement": moves along one axis at a time from four controls or events.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_189_189_4WayMovement : public ActorScript {
public:
    Design_189_189_4WayMovement(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_189_189_4WayMovement"; }
    void init() override;

    virtual void _customEvent_MoveRight();
    virtual void _customEvent_MoveLeft();
    virtual void _customEvent_MoveDown();
    virtual void _customEvent_MoveUp();

    OptText _RightControl;
    OptText _DownControl;
    OptText _LeftControl;
    double _MoveX = 0;
    double _MoveY = 0;
    bool _StopTurning = true;
    double _Speed = 30;
    bool _UseControls = true;
    bool _XIdle = false;
    bool _PreferX = false;
    Value actorRef_;
    bool _DiagonalStop = false;
    OptText _UpAnimation;
    OptText _UpAnimationIdle;
    bool _YIdle = false;
    OptText _LeftAnimation;
    OptText _LeftAnimationIdle;
    OptText _DownAnimation;
    OptText _DownAnimationIdle;
    bool _UseAnimations = true;
    OptText _RightAnimation;
    OptText _RightAnimationIdle;
    OptText _UpControl;

private:
    void update();
};

}  // namespace mw
