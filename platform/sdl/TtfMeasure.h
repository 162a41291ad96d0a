// The labels' font (DejaVu Sans) opened once a size through SDL_ttf, with the widths of the
// texts measured so far: the window draws with these fonts and lays its labels out with these
// sizes, and the tests measure with the same. The game's own text in the default font is
// drawn at kTextPx a unit of its size, stretched with the stage. SDL_ttf is started for as
// long as a measure lives (it counts its starts), so no window is needed.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include <SDL_ttf.h>

#include "platform/sdl/PlaceholderLayout.h"

namespace mw {

class TtfMeasure : public FrameMeasure {
public:
    static constexpr float kTextPx = 12.f;  // the default font's size, in stage pixels

    explicit TtfMeasure(std::string fontPath);
    ~TtfMeasure() override;
    TtfMeasure(const TtfMeasure&) = delete;
    TtfMeasure& operator=(const TtfMeasure&) = delete;

    // The font at a pixel size (kept); null when the font file cannot be read (logged once).
    TTF_Font* font(int px) const;

    int width(const std::string& text, int px) const override;
    int lineHeight(int px) const override;
    Rect gameText(const DrawOp& op, float sx, float sy) const override;
    // The default font's pixel size for a Text op.
    static int gameTextPx(const DrawOp& op, float sy);

private:
    std::string path_;
    bool started_ = false;
    mutable std::map<int, TTF_Font*> fonts_;
    mutable bool missing_ = false;
    // by size, then text: a text is looked up as it is, without a key built for it
    mutable std::map<int, std::unordered_map<std::string, int>> widths_;
    mutable size_t widthsKept_ = 0;
};

}  // namespace mw
