// The placeholders' colours keep a contrast a player sees at a glance: the luminance contrast
// of WCAG, every tone against the other, every ink against its ground, and the hazards' red
// apart from every harmless hue.
#include "platform/sdl/PlaceholderPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

using namespace palette;

TEST(PlaceholderPalette, ContrastIsWcagLuminanceContrast) {
    const struct {
        Rgb a, b;
        double want;
    } rows[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0},          // either way round
        {{119, 119, 119}, {255, 255, 255}, 4.48},    // #777 on white, just under AA
        {{118, 118, 118}, {255, 255, 255}, 4.54},    // #767676, the lightest grey that passes it
        {{255, 0, 0}, {255, 255, 255}, 4.0},         // pure red on white
        {{0, 0, 255}, {0, 0, 0}, 2.44},              // pure blue on black
        {{90, 200, 90}, {90, 200, 90}, 1.0},
    };
    for (const auto& r : rows) EXPECT_NEAR(contrast(r.a, r.b), r.want, 0.01) << int(r.a.r) << "," << int(r.a.g) << "," << int(r.a.b);
    EXPECT_DOUBLE_EQ(luminance({0, 0, 0}), 0.0);
    EXPECT_NEAR(luminance({255, 255, 255}), 1.0, 1e-12);
}

TEST(PlaceholderPalette, InkIsWhicheverOfBlackAndWhiteStandsOutMore) {
    const struct {
        Rgb ground, ink;
    } rows[] = {
        {{0, 0, 0}, {255, 255, 255}},       {{255, 255, 255}, {0, 0, 0}},
        {{20, 40, 120}, {255, 255, 255}},   {{240, 220, 120}, {0, 0, 0}},
        {{118, 118, 118}, {0, 0, 0}},       // a middle grey: black by a little
    };
    for (const auto& r : rows) EXPECT_EQ(inkOn(r.ground), r.ink) << int(r.ground.r);
    // whatever the ground, at least 4.5:1 (the two meet at the square root of 21)
    for (int v = 0; v < 256; v += 5)
        for (Rgb g : {Rgb{static_cast<std::uint8_t>(v), 0, 0}, Rgb{0, static_cast<std::uint8_t>(v), 0},
                      Rgb{0, 0, static_cast<std::uint8_t>(v)}, Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 255}})
            EXPECT_GE(contrast(inkOn(g), g), 4.5);
}

TEST(PlaceholderPalette, EveryToneStandsOutFromTheOtherAndTheHazardsRedIsTheirsAlone) {
    auto hueOf = [](Rgb c) {
        const double r = c.r, g = c.g, b = c.b, mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d == 0) return 0.0;
        double h = mx == r ? std::fmod((g - b) / d, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
        return std::fmod(h * 60 + 360, 360);
    };
    auto hueGap = [](double a, double b) {
        const double d = std::fabs(a - b);
        return std::min(d, 360 - d);
    };
    const Rgb red = hazard();
    double leastToneContrast = 21, leastInkContrast = 21, nearestHue = 180;
    for (int seed = -50; seed < 1000; ++seed) {
        const Rgb light = fill(seed, Tone::Light), deep = fill(seed, Tone::Deep);
        EXPECT_EQ(fill(seed, Tone::Light), light) << "a box keeps its colour";
        for (int other : {seed, seed + 1, seed * 7 + 3}) {
            leastToneContrast = std::min(leastToneContrast, contrast(light, fill(other, Tone::Deep)));
        }
        for (Rgb c : {light, deep}) {
            leastInkContrast = std::min(leastInkContrast, contrast(inkOn(c), c));
            EXPECT_NE(c, red);
            nearestHue = std::min(nearestHue, hueGap(hueOf(c), hueOf(red)));
        }
        // the hazards' red on a light backdrop; its frame on a deep piece
        EXPECT_GE(contrast(red, light), kLeastContrast) << seed;
        EXPECT_GE(contrast(hazardEdge(), deep), kLeastContrast) << seed;
        EXPECT_GE(contrast(edge(light), light), 1.5) << "an outline shows on its own box";
    }
    EXPECT_GE(leastToneContrast, kLeastContrast);
    EXPECT_GE(leastInkContrast, 4.5);
    EXPECT_GE(nearestHue, 35.0) << "no harmless box is near the hazards' red";
    EXPECT_GE(contrast(inkOn(red), red), 4.5);
    EXPECT_GE(contrast(inkOn(nameGround()), nameGround()), 4.5);
}

TEST(PlaceholderPalette, BlendMixesByAlpha) {
    EXPECT_EQ(blend({255, 255, 255}, {0, 0, 0}, 0.5), (Rgb{128, 128, 128}));
    EXPECT_EQ(blend({10, 20, 30}, {200, 100, 0}, 1.0), (Rgb{10, 20, 30}));
    EXPECT_EQ(blend({10, 20, 30}, {200, 100, 0}, 0.0), (Rgb{200, 100, 0}));
    EXPECT_EQ(blend({10, 20, 30}, {200, 100, 0}, 7.0), (Rgb{10, 20, 30})) << "alpha past 1 is 1";
}

}  // namespace
}  // namespace mw
