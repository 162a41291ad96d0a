// A scene switch's fade: the scripts hand one out and one in to every switch they request.
#pragma once

#include <cstdint>

namespace mw {

// A fade of `seconds` in the given colour (0 s = instant cut).
struct Transition {
    double seconds = 0;
    std::uint32_t color = 0x000000ff;
};
Transition createFadeOut(double seconds, std::uint32_t color = 0x000000ff);
Transition createFadeIn(double seconds, std::uint32_t color = 0x000000ff);

}  // namespace mw
