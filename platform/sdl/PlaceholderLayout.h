// Where the window puts the text it adds to a frame drawn without the art, and in which
// colours it draws the boxes that stand in for the pictures. The game's pieces stay where the
// frame puts them; what moves is the project's own drawing:
// - tap spots (Hint ops) are drawn just above the backdrop they belong to, under every piece,
//   and a spot's name goes in the part of the spot that no piece hides, or next to the spot
//   on a plate of its own where it does not fit;
// - the game's captions and notes (pieces whose look is Words) are their words on a plate in
//   their box, drawn above every box; where two overlap, the one on top keeps all its words;
// - every other label stays inside the part of its own box that nothing above hides, wrapped
//   at words, made smaller down to a readable size and then shortened after a word;
// - no text lies over another, nor over the game's own text.
// The texts are drawn together after the last box of the frame, before what the game draws
// over everything (its own text, a fade). No SDL here: tests lay frames out without a window.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Draw.h"
#include "platform/sdl/PlaceholderPalette.h"
#include "platform/sdl/TextFit.h"

namespace mw {

// A rectangle in output pixels.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool empty() const { return !(w > 0 && h > 0); }
    bool overlaps(const Rect& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
    bool contains(const Rect& o) const { return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom(); }
    bool holds(float px, float py) const { return x <= px && px < right() && y <= py && py < bottom(); }
    Rect intersection(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// The window's text sizes, and where the game's own text lands.
class FrameMeasure : public TextMeasure {
public:
    // The output rectangle a Text op's text covers, the stage scaled by sx, sy.
    virtual Rect gameText(const DrawOp& op, float sx, float sy) const = 0;
};

struct LaidText {
    enum class Role {
        Label,       // a placeholder's label, in its box
        Tag,         // a placeholder's label that did not fit in its box, next to it on a plate
        Name,        // a tap spot's name
        SceneLabel,  // a backdrop's label
        Words,       // a caption or note of the game, on its plate
    };
    Role role = Role::Label;
    size_t op = 0;       // the frame's op it belongs to
    std::string text;    // all of its words
    std::vector<std::string> lines;
    std::vector<float> lineX;  // each line's left edge (lines are centred in the block)
    float top = 0;             // the first line's top
    int px = 0, lineHeight = 0;
    Rect area;            // what it claims: its lines with a margin, the plate when it has one
    bool plate = false;   // drawn on a plate of `ground`, else on its box
    Rgb ink, ground;  // drawn with the alpha of its op (PlaceholderLayout::alphaOf)
    bool shortened = false;
};

struct BoxLook {
    bool placeholder = false;  // its image is missing
    bool drawBox = false;      // its box is drawn (the game's words show as their plate alone)
    bool backdrop = false;
    Rect box;
    Rgb fill, edge;
    int edgeWidth = 1;  // output pixels, inside the box
};

// A plate under one of the game's texts that would not stand out from the box behind it.
struct GamePlate {
    size_t op = 0;
    Rect area;
    Rgb ground;
};

struct FrameLayout {
    std::vector<size_t> order;      // the frame's ops in the order they are drawn
    size_t textsAfter = 0;          // the texts go after this many ops of `order`
    std::vector<BoxLook> boxes;     // by op index
    std::vector<LaidText> texts;    // in drawing order
    std::vector<GamePlate> plates;  // drawn just before their op
};

struct LayoutSpace {
    int stageW = 480, stageH = 320;
    int outputW = 960, outputH = 640;
    float sx() const { return static_cast<float>(outputW) / static_cast<float>(stageW); }
    float sy() const { return static_cast<float>(outputH) / static_cast<float>(stageH); }
    float scale() const { return sx() < sy() ? sx() : sy(); }
};

class PlaceholderLayout {
public:
    static constexpr float kLabelPx = 10;       // labels and names, in stage pixels
    static constexpr float kSmallestPx = 7;     // shrunk no further, in stage pixels...
    static constexpr int kSmallestOutputPx = 9;  // ...nor below this many output pixels

    // Whether an Image op is drawn as its placeholder box (its picture is missing).
    using Missing = std::function<bool(const DrawOp&)>;

    static FrameLayout layOut(const DrawList& frame, const LayoutSpace& space, const FrameMeasure& m,
                              const Missing& missing);
    // Whether two frames have the same layout: they differ at most in what the layout does
    // not read (the game's fills and lines, how see-through a shown box is).
    static bool laysOutAlike(const DrawList& a, const DrawList& b);
    // How see-through the text of an op is drawn: as its box is.
    static double alphaOf(const DrawOp& op);

    // Where an Image op is drawn, in output pixels: scaled about its centre; as large as the
    // op says, or w x h.
    static Rect imageBox(const DrawOp& op, const LayoutSpace& space);
    static Rect imageBox(const DrawOp& op, double w, double h, const LayoutSpace& space);
    // Whether a box covers (nearly) the whole output.
    static bool isBackdrop(const Rect& box, const LayoutSpace& space);
    static int largestPx(const LayoutSpace& space);
    static int smallestPx(const LayoutSpace& space);
};

}  // namespace mw
