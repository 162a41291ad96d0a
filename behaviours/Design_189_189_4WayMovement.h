// "4 Way Movement": moves along one axis at a time from four controls or events.
#pragma once

#include "behaviours/GridMovement.h"

namespace mw {

class Design_189_189_4WayMovement : public GridMovement {
public:
    Design_189_189_4WayMovement(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_189_189_4WayMovement"; }
    void init() override;

    bool _StopTurning = true;
    bool _XIdle = false;
    bool _PreferX = false;
    bool _DiagonalStop = false;
    bool _YIdle = false;

private:
    void update();
};

}  // namespace mw
