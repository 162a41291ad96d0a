// "Camera Follow": moves the camera toward the actor's centre at a constant speed, then snaps.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_10_10_CameraFollow : public ActorScript {
public:
    Design_10_10_CameraFollow(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_10_10_CameraFollow"; }
    void init() override;

    double _intendedCameraX = 0;
    double _intendedCameraY = 0;
    double _currentCameraX = 0;
    double _currentCameraY = 0;
    double _ScrollSpeed = 0;
    Value actorRef_;

private:
    void update();
};

}  // namespace mw
