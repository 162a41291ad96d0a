// The walking and standing animations of the 4-way and 8-way movements.
#pragma once

#include "engine/Actor.h"
#include "engine/Script.h"

namespace mw {

struct WalkAnimationNames {
    const OptText &up, &upIdle, &down, &downIdle, &left, &leftIdle, &right, &rightIdle;
};

// Standing: the idle of the walking animation shown. Moving: vertical first; with
// `verticalAlways` false a vertical animation is shown only when there is no x motion.
void walkAnimations(Actor& a, const WalkAnimationNames& n, bool verticalAlways);

}  // namespace mw
