// What "4 Way Movement" and "8 Way Movement" share: the four controls and move events, the
// request that lasts one step, and the walking animations.
#pragma once

#include "engine/Script.h"

namespace mw {

class GridMovement : public ActorScript {
public:
    virtual void _customEvent_MoveRight();
    virtual void _customEvent_MoveLeft();
    virtual void _customEvent_MoveDown();
    virtual void _customEvent_MoveUp();

    OptText _RightControl;
    OptText _DownControl;
    OptText _LeftControl;
    OptText _UpControl;
    double _MoveX = 0;
    double _MoveY = 0;
    double _Speed = 30;
    bool _UseControls = true;
    bool _UseAnimations = true;
    Value actorRef_;
    OptText _UpAnimation;
    OptText _UpAnimationIdle;
    OptText _LeftAnimation;
    OptText _LeftAnimationIdle;
    OptText _DownAnimation;
    OptText _DownAnimationIdle;
    OptText _RightAnimation;
    OptText _RightAnimationIdle;

protected:
    using ActorScript::ActorScript;
    void addMoveEvents();
    // With "Use Controls", the held controls decide "Move X" and "Move Y".
    void readControls();
    // The step's request is spent; the events ask again for the next one.
    void clearMoves();
    // With "Use Animations", the walking or standing animation of the motion.
    void animate(bool verticalAlways);
};

}  // namespace mw
