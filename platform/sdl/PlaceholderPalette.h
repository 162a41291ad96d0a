// The colours of the boxes drawn for missing art and of the text on them, picked by relative
// luminance (as WCAG defines it) so that every box stands out from what is behind it and every
// text from its ground by at least 3:1 at a glance:
// - backdrops are light, the pieces in front of them deep, and a piece that lies over a deep
//   one turns light, so two neighbours in depth always differ in tone;
// - the hue comes from the box's seed, so a box keeps its colour from frame to frame;
// - every hazard is drawn in one red, and no harmless piece gets a hue near it;
// - text is black or white, whichever is further from its ground (4.5:1 at least).
// No SDL here: the window's drawing and the tests share it.
#pragma once

#include <cstdint>

namespace mw {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    static Rgb of(std::uint32_t rgba) {
        return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8)};
    }
    std::uint32_t rgba() const { return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | 0xffu; }
};

enum class Tone { Light, Deep };

namespace palette {

inline constexpr double kLeastContrast = 3.0;  // between a box and what is behind it, a text and its ground

// Relative luminance, 0 (black) to 1 (white).
double luminance(Rgb c);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double contrast(Rgb a, Rgb b);
// `top` drawn with `alpha` over `under`.
Rgb blend(Rgb top, Rgb under, double alpha);
// Black or white, whichever contrasts more with `ground`.
Rgb inkOn(Rgb ground);

// A placeholder's fill: its seed's hue in the tone asked for.
Rgb fill(int seed, Tone tone);
// The one colour of every hazard, whatever the tone around it, and its frame, which stands
// out from a deep box behind it where the red does not.
Rgb hazard();
Rgb hazardEdge();
// A box's outline: its fill pushed away from the fill's tone.
Rgb edge(Rgb fill);
// The ground of a tap spot's name, and the tint of its outline.
Rgb nameGround();
Rgb hintInk();

}  // namespace palette
}  // namespace mw
