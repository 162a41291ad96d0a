// What a player without the art must be able to read in a frame, checked on the frame's
// layout: every text the window adds (a label, a tap spot's name, a backdrop's label) lies
// inside the output, over no other text and under no box, in lines no wider than its place,
// at a readable size and contrast, with whole words only; the game's captions and notes on
// top keep all their words; every box stands out from the box behind it, and the hazards'
// colour is theirs alone.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/PlaceholderLayout.h"
#include "platform/sdl/PlaceholderPalette.h"

namespace mw::readable {

inline constexpr int kSmallestReadablePx = 9;

inline const char* roleName(LaidText::Role r) {
    switch (r) {
        case LaidText::Role::Label: return "label";
        case LaidText::Role::Tag: return "label (beside its box)";
        case LaidText::Role::Name: return "tap spot name";
        case LaidText::Role::SceneLabel: return "backdrop label";
        case LaidText::Role::Words: return "caption";
    }
    return "?";
}

inline std::string quoted(const LaidText& t) { return std::string(roleName(t.role)) + " \"" + t.text + "\""; }

// Whether the lines hold the text's words from the first on, each whole, the last one
// followed by an ellipsis when some are left out.
inline bool wholeWords(const LaidText& t) {
    const auto words = wordsOf(t.text);
    std::vector<std::string> shown;
    for (const auto& l : t.lines) {
        const auto w = wordsOf(l);
        if (w.empty()) return false;
        shown.insert(shown.end(), w.begin(), w.end());
    }
    if (shown.empty() || shown.size() > words.size()) return false;
    const std::string ellipsis = kEllipsis;
    std::string& last = shown.back();
    const bool cut = last.size() > ellipsis.size() && last.compare(last.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0 &&
                     words[shown.size() - 1].find(ellipsis) == std::string::npos;
    if (cut) last.erase(last.size() - ellipsis.size());
    if (!cut && shown.size() != words.size()) return false;
    if (cut && shown.size() == words.size() && last == words.back()) return false;
    return std::equal(shown.begin(), shown.end(), words.begin());
}

// The frame's problems, one line each; empty when a player can read all of it.
inline std::vector<std::string> problems(const DrawList& frame, const FrameLayout& layout, const LayoutSpace& space,
                                         const TextMeasure& m, const FrameMeasure* gameText) {
    std::vector<std::string> out;
    auto say = [&](const std::string& s) { out.push_back(s); };
    std::vector<int> z(frame.size(), 0);
    for (size_t k = 0; k < layout.order.size(); ++k) z[layout.order[k]] = static_cast<int>(k);
    const Rect output{0, 0, static_cast<float>(space.outputW), static_cast<float>(space.outputH)};
    // the boxes drawn, in their order
    std::vector<size_t> drawn;
    for (size_t k = 0; k < layout.order.size(); ++k) {
        const size_t i = layout.order[k];
        if (frame[i].kind == DrawOp::Kind::Image && layout.boxes[i].placeholder && layout.boxes[i].drawBox &&
            frame[i].alpha > 0)
            drawn.push_back(i);
    }
    std::vector<Rect> gameTexts;
    if (gameText)
        for (const auto& op : frame)
            if (op.kind == DrawOp::Kind::Text && !op.text.empty()) gameTexts.push_back(gameText->gameText(op, space.sx(), space.sy()));

    // a caption under another caption may be hidden by it; every other text is checked
    std::vector<bool> checked(layout.texts.size(), true);
    for (size_t a = 0; a < layout.texts.size(); ++a)
        for (size_t b = a + 1; b < layout.texts.size(); ++b)
            if (layout.texts[a].role == LaidText::Role::Words && layout.texts[b].role == LaidText::Role::Words &&
                layout.texts[b].area.overlaps(layout.texts[a].area))
                checked[a] = false;
    for (size_t a = 0; a < layout.texts.size(); ++a) {
        if (!checked[a]) continue;
        const LaidText& t = layout.texts[a];
        const bool words = t.role == LaidText::Role::Words;
        std::ostringstream where;
        where << quoted(t) << " at (" << t.area.x / space.sx() << ", " << t.area.y / space.sy() << ")";
        if (!output.contains(t.area)) say(where.str() + " leaves the screen");
        for (size_t b = 0; b < layout.texts.size(); ++b) {
            const LaidText& o = layout.texts[b];
            if (b == a || !o.area.overlaps(t.area)) continue;
            if (words && o.role == LaidText::Role::Words && b < a) continue;  // it lies over that one
            if (b < a && checked[b]) continue;                                // said once, for the pair
            say(where.str() + " overlaps " + quoted(o));
        }
        for (const Rect& g : gameTexts)
            if (g.overlaps(t.area)) say(where.str() + " lies over the game's own text");
        if (!words) {
            for (size_t i : drawn)
                if (z[i] > z[t.op] && layout.boxes[i].box.overlaps(t.area))
                    say(where.str() + " is covered by the box of \"" + frame[i].label + "\"");
            // without a plate its ground is its box: no tap spot's veil drawn over that
            for (size_t k = 0; k < frame.size() && !t.plate; ++k)
                if (frame[k].kind == DrawOp::Kind::Hint && layout.boxes[k].placeholder && z[k] > z[t.op] &&
                    layout.boxes[k].box.overlaps(t.area))
                    say(where.str() + " lies in the tap spot \"" + frame[k].label + "\"");
            if (t.role == LaidText::Role::Label && !layout.boxes[t.op].box.contains(t.area))
                say(where.str() + " is cut at the edge of its box");
        }
        if (!wholeWords(t)) say(where.str() + " splits or loses words: " + [&] {
            std::string l;
            for (const auto& s : t.lines) l += "[" + s + "]";
            return l;
        }());
        if (words && t.shortened) say(where.str() + " is on top but shortened");
        for (const auto& line : t.lines)
            if (static_cast<float>(m.width(line, t.px)) > t.area.w) say(where.str() + " has a line wider than its place");
        if (static_cast<float>(t.lines.size() * static_cast<size_t>(t.lineHeight)) > t.area.h)
            say(where.str() + " has more lines than its place holds");
        if (t.px < kSmallestReadablePx) say(where.str() + " is too small: " + std::to_string(t.px) + " px");
        // its ground: its plate, or the box it is written on
        const Rgb ground = t.plate ? t.ground : layout.boxes[t.op].fill;
        if (!t.plate && !(ground == t.ground)) say(where.str() + " is drawn on another colour than its box's");
        if (PlaceholderLayout::alphaOf(frame[t.op]) >= 1 && palette::contrast(t.ink, ground) < palette::kLeastContrast)
            say(where.str() + " lacks contrast: " + std::to_string(palette::contrast(t.ink, ground)));
    }

    // every box against the one behind its centre; the hazards' colour
    for (size_t n = 0; n < drawn.size(); ++n) {
        const size_t i = drawn[n];
        const BoxLook& look = layout.boxes[i];
        const bool hazard = frame[i].look == Look::Hazard && !look.backdrop;
        if (hazard != (look.fill == palette::hazard()))
            say("the box of \"" + frame[i].label + "\" " + (hazard ? "is a hazard not" : "is harmless but") +
                " in the hazards' colour");
        if (look.backdrop || frame[i].alpha < 1) continue;
        const float cx = look.box.x + look.box.w / 2, cy = look.box.y + look.box.h / 2;
        for (size_t k = n; k-- > 0;) {
            const BoxLook& below = layout.boxes[drawn[k]];
            if (!below.box.holds(cx, cy)) continue;
            // a hazard may stand out by its frame, at least two pixels wide
            const bool framed = hazard && look.edgeWidth >= 2 && palette::contrast(look.edge, below.fill) >= palette::kLeastContrast;
            if (frame[drawn[k]].alpha >= 1 && !framed && palette::contrast(look.fill, below.fill) < palette::kLeastContrast)
                say("the box of \"" + frame[i].label + "\" does not stand out from \"" + frame[drawn[k]].label +
                    "\" behind it: " + std::to_string(palette::contrast(look.fill, below.fill)));
            break;
        }
    }
    return out;
}

}  // namespace mw::readable
