// "Follow the Mouse": declares a pointer follower's settings and measures the screen; its
// step does nothing, so the actor is never moved by it.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_5_5_FollowtheMouse : public ActorScript {
public:
    Design_5_5_FollowtheMouse(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_5_5_FollowtheMouse"; }
    void init() override;

    double _DistanceX = 0;
    double _DistanceY = 0;
    double _Distance = 0;
    double _Direction = 0;
    double _Speed = 30;
    double _Margin = 0;
    bool _Easing = true;
    double _MinimumEasingSpeed = 5;
    double _ScreenDiagonal = 0;
    Value actorRef_;
};

}  // namespace mw
