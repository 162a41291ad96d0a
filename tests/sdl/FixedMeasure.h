// A font for layout tests whose sizes are known by heart: every character (code point) is
// half its pixel size wide, every line two pixels taller than its size.
#pragma once

#include <string>

#include "platform/sdl/PlaceholderLayout.h"

namespace mw {

class FixedMeasure : public FrameMeasure {
public:
    static int chars(const std::string& s) {
        int n = 0;
        for (unsigned char c : s) n += (c & 0xc0) != 0x80;
        return n;
    }
    int width(const std::string& text, int px) const override { return chars(text) * px / 2; }
    int lineHeight(int px) const override { return px + 2; }
    Rect gameText(const DrawOp& op, float sx, float sy) const override {
        const int px = static_cast<int>(12 * sy);
        return Rect{static_cast<float>(op.x * sx), static_cast<float>(op.y * sy), static_cast<float>(width(op.text, px)),
                    static_cast<float>(lineHeight(px))};
    }
};

}  // namespace mw
