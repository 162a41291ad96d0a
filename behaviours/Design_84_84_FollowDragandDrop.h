// "Follow Drag and Drop": a grabbed actor is steered toward the pointer by its velocity.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_84_84_FollowDragandDrop : public ActorScript {
public:
    Design_84_84_FollowDragandDrop(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_84_84_FollowDragandDrop"; }
    void init() override;

    double _XOffset = 0;
    double _YOffset = 0;
    bool _Grabbed = false;
    double _OldX = 0;
    double _OldY = 0;
    double _DistanceX = 0;
    double _DistanceY = 0;
    double _Distance = 0;
    double _Direction = 0;
    double _MinimumSpeed = 5;
    double _Speed = 1000;
    double _ScreenDiagonal = 0;
    Value actorRef_;
    bool _KeepMovingonRelease = false;
    double _ReleaseSpeedFactor = 0.5;

private:
    void update();
};

}  // namespace mw
