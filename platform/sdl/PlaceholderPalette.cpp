#include "platform/sdl/PlaceholderPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace mw::palette {

namespace {

// light backdrops and deep pieces: 0.65 / 0.15 is 4.3:1 between the two tones
constexpr double kLightLuminance = 0.60, kDeepLuminance = 0.10;
constexpr double kLightSaturation = 0.35, kDeepSaturation = 0.55;
// harmless pieces keep their hues this far from the hazards' red on either side
constexpr double kHazardHueGap = 40;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Relative luminance from the linear channels.
double weighted(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

double luminanceOf(double r, double g, double b) { return weighted(linear(r), linear(g), linear(b)); }

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// A full avalanche, so neighbouring ids get unrelated hues.
std::uint32_t mix(int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(seed) + 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

void hsv(double hueDegrees, double s, double& r, double& g, double& b) {
    const double hue = std::fmod(hueDegrees, 360.0) / 60.0, c = s, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)),
                 m = 1 - c;
    r = g = b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    r += m, g += m, b += m;
}

// The colour of the hue at the given luminance: the pure colour darkened towards black or
// paled towards white, found by halving (luminance grows with either).
Rgb atLuminance(double hueDegrees, double saturation, double target) {
    double r, g, b;
    hsv(hueDegrees, saturation, r, g, b);
    const bool darken = luminanceOf(r, g, b) > target;
    double lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        const double t = (lo + hi) / 2;
        const double k = darken ? t : 1 - t;  // darken: scale by t; pale: mix t of white in
        const double rr = darken ? r * k : r + (1 - r) * t, gg = darken ? g * k : g + (1 - g) * t,
                     bb = darken ? b * k : b + (1 - b) * t;
        (luminanceOf(rr, gg, bb) < target ? lo : hi) = t;
    }
    const double t = (lo + hi) / 2;
    if (darken) return {byte(r * t), byte(g * t), byte(b * t)};
    return {byte(r + (1 - r) * t), byte(g + (1 - g) * t), byte(b + (1 - b) * t)};
}

Rgb computeFill(int seed, Tone tone) {
    const std::uint32_t h = mix(seed);
    const double span = 360 - 2 * kHazardHueGap;
    const double hue = kHazardHueGap + static_cast<double>(h % 3600u) / 3600.0 * span;
    return tone == Tone::Light ? atLuminance(hue, kLightSaturation, kLightLuminance)
                               : atLuminance(hue, kDeepSaturation, kDeepLuminance);
}

}  // namespace

double luminance(Rgb c) {
    static const auto table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = linear(i / 255.0);
        return t;
    }();
    return weighted(table[c.r], table[c.g], table[c.b]);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb blend(Rgb top, Rgb under, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    auto one = [a](std::uint8_t t, std::uint8_t u) { return byte((t * a + u * (1 - a)) / 255.0); };
    return {one(top.r, under.r), one(top.g, under.g), one(top.b, under.b)};
}

Rgb inkOn(Rgb ground) {
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    return contrast(black, ground) >= contrast(white, ground) ? black : white;
}

Rgb fill(int seed, Tone tone) {
    // found by halving, so kept: a frame asks for the same few again and again
    thread_local std::unordered_map<long long, Rgb> known;
    const long long key = static_cast<long long>(seed) * 2 + (tone == Tone::Light ? 1 : 0);
    if (auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() > 4096) known.clear();
    return known[key] = computeFill(seed, tone);
}

Rgb hazard() { return {190, 25, 25}; }
Rgb hazardEdge() { return {255, 255, 255}; }

Rgb edge(Rgb f) {
    if (luminance(f) > 0.3) return blend(Rgb{0, 0, 0}, f, 0.55);
    return blend(Rgb{255, 255, 255}, f, 0.45);
}

Rgb nameGround() { return {32, 32, 36}; }
Rgb hintInk() { return {20, 20, 24}; }

}  // namespace mw::palette
