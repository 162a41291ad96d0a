// One frame's drawing as a list of operations in stage pixels (480x320). The SDL backend
// renders it; tests read it from the engine to see what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// What an actor type's picture shows, for the box drawn when it is missing: a piece of the
// scene, the game's own words (a caption, a note), or a hazard that harms the player.
enum class Look { Piece, Words, Hazard };

struct DrawOp {
    // Hint: a tap region's box and label, drawn only while the scene's art is missing (the
    // original art paints what a region stands for; placeholder boxes do not).
    enum class Kind { Image, Rect, Text, Line, Hint };
    Kind kind = Kind::Rect;
    // Image: the asset key and path of the frame to draw, with the label and colour seed of
    // the placeholder box drawn when the file is missing.
    std::string key, path, label;
    int colorSeed = 0;
    Look look = Look::Piece;
    double x = 0, y = 0, w = 0, h = 0;  // Rect/Image: box; Line: x,y -> w,h as x2,y2
    double scaleX = 1, scaleY = 1, angle = 0;  // images: drawn scaled about the box's centre
    std::uint32_t color = 0xffffffff;  // 0xRRGGBBAA
    double alpha = 1;
    double size = 1;  // line width, text size
    std::string text;  // Text
    int font = -1;     // Text: bitmap font id, -1 the default font

    bool operator==(const DrawOp&) const = default;
};

using DrawList = std::vector<DrawOp>;

// The drawing context handed to drawing listeners.
class G {
public:
    explicit G(DrawList& out) : out_(out) {}
    // Origin of the coordinates: an actor's listener starts at the actor's screen position.
    void setOrigin(double x, double y) { ox_ = x; oy_ = y; }
    void translateToScreen() { ox_ = 0; oy_ = 0; }
    void drawString(const std::string& text, double x, double y);
    void drawLine(double x1, double y1, double x2, double y2);
    void fillRect(double x, double y, double w, double h);
    void drawRect(double x, double y, double w, double h);

    std::uint32_t color = 0x000000ff;
    std::uint32_t fillColor = 0x000000ff;
    std::uint32_t strokeColor = 0x000000ff;  // 0xRRGGBBAA
    int strokeSize = 1;
    double alpha = 1;
    int font = -1;
    double scaleX = 1, scaleY = 1;

private:
    DrawList& out_;
    double ox_ = 0, oy_ = 0;
};

// Converts the engine's 0xRRGGBB colour ints to 0xRRGGBBAA.
inline std::uint32_t rgb(std::uint32_t c) { return (c << 8) | 0xffu; }

}  // namespace mw
