// "Always Simulate": the actor keeps running while off screen.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_62_62_AlwaysSimulate : public ActorScript {
public:
    Design_62_62_AlwaysSimulate(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_62_62_AlwaysSimulate"; }
    void init() override;

    Value actorRef_;
};

}  // namespace mw
