/*
 * Gives behaviours checked readings of loose data: counts are cut and capped, drawing coordinates
 * made finite, camera points refused unless finite. A debug line passes debuggerEnabled, then
 * debuggerStroke, and both read the scene's "Game Debugger" values afresh.
 */
#include "behaviours/BehaviourKit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace mw::kit {

bool debuggerEnabled(const Script& s) {
    if (!s.sceneHasBehavior("Game Debugger")) return false;
    Value v = s.getValueForScene("Game Debugger", "_Enabled");
    if (v.isBool()) return v.truthy();
    if (v.isNumber()) return v.numeric() == 1;
    if (v.isText()) return *v.optText() == "true";
    return false;
}

void debuggerStroke(const Script& s, G& g) {
    Value color = s.getValueForScene("Game Debugger", "_CustomColor");
    // The mask keeps 24 bits of colour: -1 gives 0xffffff.
    g.strokeColor = rgb(static_cast<std::uint32_t>(color.integer() & 0xffffff));
    Value thick = s.getValueForScene("Game Debugger", "_StrokeThickness");
    // An absent thickness becomes 0, and clamping before the cast keeps a huge value within int.
    long long t = truncToInt(thick.isAbsent() ? 0.0 : thick.numeric());
    g.strokeSize = static_cast<int>(std::clamp<long long>(t, 0, 1000));
}

void debugLine(const Script& s, G& g, double x1, double y1, double x2, double y2) {
    if (!debuggerEnabled(s)) return;
    debuggerStroke(s, g);
    g.translateToScreen();
    g.drawLine(x1, y1, x2, y2);
}

void placeCamera(const Script& s, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    s.engine().camera().x = x;
    s.engine().camera().y = y;
}

double screenDiagonal(const Script& s) {
    const double w = s.getScreenWidth(), h = s.getScreenHeight();
    return std::sqrt(w * w + h * h);
}

long long countOf(double v, long long cap, const std::string& what) {
    if (!std::isfinite(v)) {
        if (!std::isnan(v)) Log::line(what + ": an infinite count makes nothing");
        return 0;
    }
    long long n = truncToInt(v);
    if (n > cap) {
        Log::line(what + ": count " + formatNumber(v) + " held to " + std::to_string(cap));
        return cap;
    }
    // A negative value passes through, -2.7 as -2, so a caller must expect counts below zero.
    return n;
}

double drawCoord(double v) {
    // NaN compares false with both bounds, so clamp would hand it back unchanged.
    if (std::isnan(v)) return 0;
    return std::clamp(v, -1e9, 1e9);
}

}  // namespace mw::kit
