// "Cannot Exit Screen": keeps the actor's box inside the part of the scene on screen.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_181_181_CannotExitScreen : public ActorScript {
public:
    Design_181_181_CannotExitScreen(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_181_181_CannotExitScreen"; }
    void init() override;

    Value actorRef_;
};

}  // namespace mw
