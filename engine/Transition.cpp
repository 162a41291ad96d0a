/*
 * Both functions pack their arguments unchanged; the result carries no fade direction.
 */
#include "engine/Transition.h"

namespace mw {

Transition createFadeOut(double seconds, std::uint32_t color) { return Transition{seconds, color}; }
Transition createFadeIn(double seconds, std::uint32_t color) { return Transition{seconds, color}; }

}  // namespace mw
