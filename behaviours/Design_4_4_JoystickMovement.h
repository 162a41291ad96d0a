// "Joystick Movement": the actor's horizontal speed from on-screen joystick 1 or 2.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_4_4_JoystickMovement : public ActorScript {
public:
    Design_4_4_JoystickMovement(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_4_4_JoystickMovement"; }
    void init() override;

    double _Speed = 10;
    double _Slowdown = 0.9;
    double _Facing = 0;
    double _FixedXPosition = 50;
    double _FixedYPosition = 50;
    bool _Fixed = false;
    OptText _JoystickNumber;
    Value actorRef_;

private:
    void update();
    int stickNumber() const;  // 1, 2, or 0 for none
};

}  // namespace mw
