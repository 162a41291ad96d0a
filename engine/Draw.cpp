/*
 * Turns each drawing call into DrawOps appended to the caller's list, copying the origin, colour
 * and alpha in force, so later changes to them affect only later calls.
 */
#include "engine/Draw.h"

namespace mw {

void G::drawString(const std::string& text, double x, double y) {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.text = text;
    // coordinates are cut to whole pixels toward zero
    op.x = static_cast<double>(static_cast<long long>((ox_ + x) * scaleX));
    // The origin is added before scaling: oy_ 10, y 2.6 and scaleY 1.5 give 18.9, stored as 18.
    op.y = static_cast<double>(static_cast<long long>((oy_ + y) * scaleY));
    op.color = color;
    op.alpha = alpha;
    op.font = font;
    out_.push_back(std::move(op));
}

void G::drawLine(double x1, double y1, double x2, double y2) {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.x = ox_ + x1;
    op.y = oy_ + y1;
    // An end point, not a size, so it needs the origin too.
    op.w = ox_ + x2;
    op.h = oy_ + y2;
    op.color = strokeColor;
    op.size = strokeSize;
    op.alpha = alpha;
    out_.push_back(std::move(op));
}

void G::fillRect(double x, double y, double w, double h) {
    DrawOp op;
    op.kind = DrawOp::Kind::Rect;
    op.x = ox_ + x;
    op.y = oy_ + y;
    op.w = w;
    op.h = h;
    op.color = fillColor;
    op.alpha = alpha;
    out_.push_back(std::move(op));
}

// Appends four Line ops in the stroke colour; drawLine adds the origin, so the corners are passed
// without it.
void G::drawRect(double x, double y, double w, double h) {
    drawLine(x, y, x + w, y);
    drawLine(x + w, y, x + w, y + h);
    drawLine(x + w, y + h, x, y + h);
    drawLine(x, y + h, x, y);
}

}  // namespace mw
