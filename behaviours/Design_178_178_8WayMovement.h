// "8 Way Movement": moves along both axes at once, optionally no faster on a diagonal.
#pragma once

#include "behaviours/GridMovement.h"

namespace mw {

class Design_178_178_8WayMovement : public GridMovement {
public:
    Design_178_178_8WayMovement(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_178_178_8WayMovement"; }
    void init() override;

    double _Sqrt2 = 0;
    bool _StopTurningWhileMoving = true;
    bool _NormalizeDiagonalSpeed = true;
    bool _PreferVerticalAnimtations = false;

private:
    void update();
};

}  // namespace mw
