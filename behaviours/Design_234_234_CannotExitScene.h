// "Cannot Exit Scene": keeps the actor's box inside the scene.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_234_234_CannotExitScene : public ActorScript {
public:
    Design_234_234_CannotExitScene(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_234_234_CannotExitScene"; }
    void init() override;

    double _Bottom = 0;
    Value actorRef_;
};

}  // namespace mw
