// "Smooth Camera": eases the camera toward the actor's centre by 1/(Delay+1) per step.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_18_18_SmoothCamera : public ActorScript {
public:
    Design_18_18_SmoothCamera(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_18_18_SmoothCamera"; }
    void init() override;

    double _auxX = 0;
    double _auxY = 0;
    double _Delay = 15;
    Value actorRef_;

private:
    void update();
    bool warned_ = false;
};

}  // namespace mw
