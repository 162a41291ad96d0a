// "Back and Forth Vertically": patrols up and down between bounds fixed around the starting centre.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_33_33_BackandForthVertically : public ActorScript {
public:
    Design_33_33_BackandForthVertically(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_33_33_BackandForthVertically"; }
    void init() override;

    double _DistanceUp = 100;
    double _Speed = 10;
    double _InitialDirection = 0;
    double _DistanceDown = 100;
    bool _ChangeDirectiononCollision = true;
    double _Start = 0;
    double _End = 0;
    Value actorRef_;
};

}  // namespace mw
