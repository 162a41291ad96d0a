// "Face Direction of Motion": turns the actor toward where it moves.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_3_3_FaceDirectionofMotion : public ActorScript {
public:
    Design_3_3_FaceDirectionofMotion(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_3_3_FaceDirectionofMotion"; }
    void init() override;

    double _Facing = -90;
    double _IdleThreshold = 1;
    Value actorRef_;
};

}  // namespace mw
