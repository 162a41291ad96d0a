/*
 * Chooses an actor's animation from its velocity, and from the animation already showing when it
 * stands still.
 */
#include "behaviours/WalkAnimations.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::orNull;

void walkAnimations(Actor& a, const WalkAnimationNames& n, bool verticalAlways) {
    const double vx = a.getXVelocity(), vy = a.getYVelocity();
    if (vx == 0 && vy == 0) {
        const std::string cur = a.getAnimation();
        // The shown animation is the only record of the last direction. An idle or unrelated one
        // matches no walking name and is left as it is.
        if (cur == orNull(n.up)) a.setAnimation(orNull(n.upIdle));
        else if (cur == orNull(n.down)) a.setAnimation(orNull(n.downIdle));
        else if (cur == orNull(n.left)) a.setAnimation(orNull(n.leftIdle));
        else if (cur == orNull(n.right)) a.setAnimation(orNull(n.rightIdle));
        return;
    }
    // For velocity (3, -4), verticalAlways true shows up; false shows right.
    const bool vertical = verticalAlways || vx == 0;
    if (vy < 0 && vertical) a.setAnimation(orNull(n.up));
    else if (vy > 0 && vertical) a.setAnimation(orNull(n.down));
    else if (vx < 0) a.setAnimation(orNull(n.left));
    else if (vx > 0) a.setAnimation(orNull(n.right));
}

}  // namespace mw
