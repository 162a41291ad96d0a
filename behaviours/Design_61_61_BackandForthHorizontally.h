// "Back and Forth Horizontally": patrols left and right between bounds fixed around the starting centre.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_61_61_BackandForthHorizontally : public ActorScript {
public:
    Design_61_61_BackandForthHorizontally(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_61_61_BackandForthHorizontally"; }
    void init() override;

    double _DistanceLeft = 100;
    double _Speed = 10;
    double _InitialDirection = 0;
    double _DistanceRight = 100;
    bool _ChangeDirectiononCollision = true;
    double _Start = 0;
    double _End = 0;
    Value actorRef_;
};

}  // namespace mw
