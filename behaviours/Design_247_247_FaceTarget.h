// "Face Target": turns the actor toward another actor.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_247_247_FaceTarget : public ActorScript {
public:
    Design_247_247_FaceTarget(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_247_247_FaceTarget"; }
    void init() override;

    double _DistanceX = 0;
    double _DistanceY = 0;
    double _Facing = -90;
    Value _TargetActor;
    Value actorRef_;
};

}  // namespace mw
