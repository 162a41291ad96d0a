/*
 * Measures text with SDL_ttf for laying it out, remembering opened fonts by size and widths by
 * size and text. Both memos fill as sizes are asked for, even from const methods. After a failed
 * start or font opening no further font is opened, and sizes without one measure 0 wide and px
 * high.
 */
#include "platform/sdl/TtfMeasure.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace mw {

namespace {
constexpr size_t kMaxWidths = 1 << 14;  // texts measured and kept; beyond that the memo starts again
}

TtfMeasure::TtfMeasure(std::string fontPath) : path_(std::move(fontPath)), started_(TTF_Init() == 0) {
    if (!started_) {
        Log::line(std::string("SDL_ttf cannot start: ") + TTF_GetError() + " (labels and text are not drawn)");
        missing_ = true;
    }
}

// SDL_ttf needs its fonts closed before TTF_Quit, which is called only to balance a TTF_Init that
// succeeded.
TtfMeasure::~TtfMeasure() {
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

TTF_Font* TtfMeasure::font(int px) const {
    px = std::clamp(px, 4, 256);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = missing_ ? nullptr : TTF_OpenFont(path_.c_str(), px);
    if (!f && !missing_) {
        Log::line("Missing font: " + path_ + " (labels and text are not drawn)");
        missing_ = true;
    }
    // A null is kept too, so a size that failed is not tried again.
    fonts_[px] = f;
    return f;
}

int TtfMeasure::width(const std::string& text, int px) const {
    if (auto size = widths_.find(px); size != widths_.end())
        if (auto it = size->second.find(text); it != size->second.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_Font* f = font(px); !f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    // The limit counts the widths of all sizes together.
    if (widthsKept_ >= kMaxWidths) {
        widths_.clear();
        widthsKept_ = 0;
    }
    widths_[px].emplace(text, w);
    ++widthsKept_;
    return w;
}

int TtfMeasure::lineHeight(int px) const {
    TTF_Font* f = font(px);
    return f ? TTF_FontHeight(f) : px;
}

int TtfMeasure::gameTextPx(const DrawOp& op, float sy) {
    const double size = op.size > 0 ? op.size : 1;
    return static_cast<int>(std::lround(kTextPx * size * sy));
}

Rect TtfMeasure::gameText(const DrawOp& op, float sx, float sy) const {
    // one line a line of the text, as TTF draws it unwrapped
    const int px = gameTextPx(op, sy);
    int widest = 0, lines = 0;
    size_t from = 0;
    // With <= an empty text counts as one line, and a text ending in a newline has an empty last
    // line.
    while (from <= op.text.size()) {
        const size_t nl = op.text.find('\n', from);
        const std::string line = op.text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        widest = std::max(widest, width(line, px));
        ++lines;
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    // The font is sized by sy alone, so a measured width of 100 at sx 2 and sy 1 becomes 200.
    return Rect{static_cast<float>(op.x * sx), static_cast<float>(op.y * sy), widest * (sx / sy),
                static_cast<float>(lines * lineHeight(px))};
}

}  // namespace mw
