/*
 * Turns one frame's list of draw ops into a plan for drawing it: the order of the ops, the look of
 * each placeholder box, and the wrapped, sized and positioned lines of the added texts. The static
 * entry point builds a short-lived Layout whose steps pass state along: drawing order first, then
 * the ops that matter as items sorted by that order, then colours from the bottom up, then texts
 * by priority. Each text placed claims its rectangle, and later texts search the space still free,
 * so the order of placing decides who gets the better spot. The free-rectangle search underlies
 * every placement except a last resort for the game's own words.
 */
#include "platform/sdl/PlaceholderLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace mw {

// Rectangles that only touch, or lie apart, give a zero-sized result, so callers can test it with
// empty(). For example {0,0,10,10} with {10,0,5,5} has l = r = 10 and returns {10,0,0,0}.
Rect Rect::intersection(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y), r = std::min(right(), o.right()),
                b = std::min(bottom(), o.bottom());
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{l, t, 0, 0};
}

namespace {

constexpr float kBackdropShare = 0.9f;  // a box this much of the stage each way is a backdrop
constexpr float kTagGap = 2;            // stage pixels between a tag and its box

// One op that takes part in the layout. Ops the layout ignores get no Item, so a picture whose art
// is present neither blocks a text nor counts as the ground behind one.
struct Item {
    enum class Kind { Backdrop, Piece, Hazard, Words, Hint, GameText };
    Kind kind = Kind::Piece;
    size_t op = 0;
    int z = 0;  // place in the drawing order
    Rect box;
    Tone tone = Tone::Deep;
    Rgb fill;  // opaque; a see-through box and its text are drawn with the op's alpha
    // Words are left out: they show as a plate round their text, so what blocks others is the area
    // claimed for that plate and not the op's whole box.
    bool isBox() const { return kind == Kind::Backdrop || kind == Kind::Piece || kind == Kind::Hazard; }
    bool isPlaceholder() const { return isBox() || kind == Kind::Words; }
};

// Where a block of text goes: the point of the block at (fx, fy) of its size as near as
// possible to `at`.
struct Anchor {
    float x = 0, y = 0;
    // With (0.5, 0) the middle of the block's top edge goes to the point; with (0, 1) its bottom
    // left corner does.
    float fx = 0.5f, fy = 0.5f;
};

// The largest rectangles of `region` that none of `obstacles` overlaps, of at least minW x minH.
std::vector<Rect> freeRects(const Rect& region, const std::vector<Rect>& obstacles, float minW, float minH) {
    // Starts from the whole region and cuts every rectangle found so far by one obstacle at a
    // time. The results may overlap each other, which is intended: each is the full extent a text
    // could use there.
    std::vector<Rect> free;
    if (region.w >= minW && region.h >= minH) free.push_back(region);
    for (const Rect& o : obstacles) {
        if (free.empty()) break;
        if (!o.overlaps(region)) continue;
        std::vector<Rect> next;
        next.reserve(free.size() + 4);
        auto keep = [&](Rect r) {
            if (r.w >= minW && r.h >= minH) next.push_back(r);
        };
        for (const Rect& f : free) {
            if (!f.overlaps(o)) {
                // Already known to meet the minimum size, so it passes without another check.
                next.push_back(f);
                continue;
            }
            // Up to four strips remain round the obstacle, each as long as `f` allows. Cutting
            // {40,10,20,20} out of {0,0,100,50} leaves left {0,0,40,50}, right {60,0,40,50}, top
            // {0,0,100,10} and bottom {0,30,100,20}; with a minimum height of 15 the top strip is
            // dropped.
            if (o.x > f.x) keep({f.x, f.y, o.x - f.x, f.h});
            if (o.right() < f.right()) keep({o.right(), f.y, f.right() - o.right(), f.h});
            if (o.y > f.y) keep({f.x, f.y, f.w, o.y - f.y});
            if (o.bottom() < f.bottom()) keep({f.x, o.bottom(), f.w, f.bottom() - o.bottom()});
        }
        // a rectangle inside another adds nothing
        std::vector<Rect> maximal;
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            // Of equal rectangles the one with the lowest index stays. Without the j < i test two
            // equal ones would each count as inside the other and both would vanish.
            for (size_t j = 0; j < next.size() && !inside; ++j)
                inside = j != i && next[j].contains(next[i]) && (!(next[i] == next[j]) || j < i);
            if (!inside) maximal.push_back(next[i]);
        }
        free = std::move(maximal);
    }
    return free;
}

class Layout {
public:
    // The arguments are held by reference, so they must outlive the Layout.
    Layout(const DrawList& frame, const LayoutSpace& space, const FrameMeasure& m,
           const PlaceholderLayout::Missing& missing)
        : frame_(frame), space_(space), m_(m), missing_(missing) {
        output_ = Rect{0, 0, static_cast<float>(space.outputW), static_cast<float>(space.outputH)};
        largest_ = PlaceholderLayout::largestPx(space);
        smallest_ = PlaceholderLayout::smallestPx(space);
        // Rounded, and at least 1, so that adding it to a whole-pixel position gives a whole-pixel
        // position; at scale 2 it is 3.
        margin_ = std::max(1.f, std::round(1.5f * space.scale()));
    }

    // The order of the steps matters: collect() reads the places set by order(), the plates under
    // game texts need the fills from colour(), and the game's texts must have claimed their areas
    // before any label looks for room.
    FrameLayout run() {
        out_.boxes.assign(frame_.size(), BoxLook{});
        order();
        collect();
        colour();
        placeGameTexts();
        // Earlier kinds get first pick of the space, and within a kind the topmost item goes
        // first. Hazards share the pass of the pieces, so the two compete by height alone.
        for (Item::Kind k : {Item::Kind::Words, Item::Kind::Piece, Item::Kind::Backdrop, Item::Kind::Hint})
            for (auto it = items_.rbegin(); it != items_.rend(); ++it)
                if (it->kind == k || (k == Item::Kind::Piece && it->kind == Item::Kind::Hazard)) place(*it);
        // drawn bottom first, as their boxes are
        std::stable_sort(out_.texts.begin(), out_.texts.end(),
                         [&](const LaidText& a, const LaidText& b) { return zOf_[a.op] < zOf_[b.op]; });
        // The result is moved out, so a Layout is good for one run.
        return std::move(out_);
    }

private:
    // Tap spots go just above the last backdrop before them, so that every piece is above
    // them; everything else keeps its place.
    void order() {
        std::vector<std::tuple<size_t, int, size_t>> keys;  // (after which op, hint?, op)
        long long lastBackdrop = -1;
        for (size_t i = 0; i < frame_.size(); ++i) {
            const DrawOp& op = frame_[i];
            if (op.kind == DrawOp::Kind::Hint && lastBackdrop >= 0) {
                // For a backdrop 0, a piece 1 and a hint 2 the keys are (0,0,0), (1,0,1) and
                // (0,1,2), which sort to the drawing order 0, 2, 1. Several hints on one backdrop
                // keep their own order through the last key.
                keys.emplace_back(static_cast<size_t>(lastBackdrop), 1, i);
                continue;
            }
            keys.emplace_back(i, 0, i);
            // Asked of every Image op, missing or not, so that tap spots also settle above a
            // backdrop drawn with its real art.
            if (op.kind == DrawOp::Kind::Image && PlaceholderLayout::isBackdrop(PlaceholderLayout::imageBox(op, space_), space_))
                lastBackdrop = static_cast<long long>(i);
        }
        std::stable_sort(keys.begin(), keys.end());
        zOf_.assign(frame_.size(), 0);
        for (const auto& [after, hint, i] : keys) {
            // zOf_ is the inverse of the order: out_.order[zOf_[i]] == i. Places are therefore
            // unique, and comparing z with < or > leaves an item itself out.
            zOf_[i] = static_cast<int>(out_.order.size());
            out_.order.push_back(i);
        }
        for (size_t k = 0; k < out_.order.size(); ++k) {
            const auto kind = frame_[out_.order[k]].kind;
            // Ends up just past the last Image or Hint, and stays 0 in a frame that has neither.
            if (kind == DrawOp::Kind::Image || kind == DrawOp::Kind::Hint) out_.textsAfter = k + 1;
        }
    }

    void collect() {
        bool placeholderSeen = false;
        // Walks the frame's own order, not the drawing order, so a hint looks for placeholders
        // among the ops that precede it in the frame.
        for (size_t i = 0; i < frame_.size(); ++i) {
            const DrawOp& op = frame_[i];
            Item it;
            it.op = i;
            it.z = zOf_[i];
            switch (op.kind) {
                case DrawOp::Kind::Image: {
                    // Written as !(alpha > 0) so that a NaN alpha is skipped too.
                    if (!(op.alpha > 0) || !missing_(op)) continue;
                    it.box = PlaceholderLayout::imageBox(op, space_);
                    // A NaN width or height already counts as empty. The position needs its own
                    // test, since a non-finite coordinate would spoil the comparisons and the
                    // rounding to whole pixels later on.
                    if (it.box.empty() || !std::isfinite(it.box.x) || !std::isfinite(it.box.y)) continue;
                    placeholderSeen = true;
                    const bool backdrop = PlaceholderLayout::isBackdrop(it.box, space_);
                    // Size is asked first: a hazard or a caption that covers nearly the whole
                    // output is treated as a backdrop, with its colour and its corner label.
                    it.kind = backdrop                       ? Item::Kind::Backdrop
                              : op.look == Look::Hazard      ? Item::Kind::Hazard
                              : op.look == Look::Words       ? Item::Kind::Words
                                                             : Item::Kind::Piece;
                    break;
                }
                case DrawOp::Kind::Hint: {
                    // the original art paints what a spot stands for: outlined only without it
                    if (!placeholderSeen) continue;
                    const float sx = space_.sx(), sy = space_.sy();
                    it.box = Rect{static_cast<float>(op.x * sx), static_cast<float>(op.y * sy), static_cast<float>(op.w * sx),
                                  static_cast<float>(op.h * sy)};
                    if (it.box.empty() || !std::isfinite(it.box.x) || !std::isfinite(it.box.y)) continue;
                    it.kind = Item::Kind::Hint;
                    // colour() passes over hints, so the look of a spot is set here and its fill
                    // and edge keep their default values.
                    out_.boxes[i].placeholder = out_.boxes[i].drawBox = true;
                    out_.boxes[i].box = it.box;
                    break;
                }
                case DrawOp::Kind::Text:
                    if (op.text.empty()) continue;
                    it.kind = Item::Kind::GameText;
                    it.box = m_.gameText(op, space_.sx(), space_.sy());
                    break;
                default: continue;
            }
            items_.push_back(it);
        }
        // Everything after this relies on the bottom-to-top order. The vector does not change size
        // again either, so pointers into it stay valid.
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
    }

    // The topmost placeholder below `z` under the point.
    const Item* behind(float x, float y, int z) const {
        // Items run from bottom to top, so the last match is the topmost; null means that no
        // placeholder box lies there.
        const Item* top = nullptr;
        for (const Item& o : items_)
            if (o.z < z && o.isBox() && o.box.holds(x, y)) top = &o;
        return top;
    }

    void colour() {
        // Bottom to top, so the tone of whatever lies behind an item is settled before the item
        // asks for it.
        for (Item& it : items_) {
            if (!it.isPlaceholder()) continue;
            const DrawOp& op = frame_[it.op];
            // what is behind its middle decides its tone: a piece over a deep piece turns light
            const Item* below = behind(it.box.x + it.box.w / 2, it.box.y + it.box.h / 2, it.z);
            Rgb fill, edge;
            if (it.kind == Item::Kind::Backdrop) {
                it.tone = Tone::Light;
                fill = palette::fill(op.colorSeed, Tone::Light);
                edge = palette::edge(fill);
            } else if (it.kind == Item::Kind::Hazard) {
                // one colour for all of them; its frame stands out where the red does not
                it.tone = Tone::Deep;
                fill = palette::hazard();
                edge = palette::hazardEdge();
            } else {
                // Tones alternate up a stack: a piece on a backdrop is deep, one on that piece
                // light, and a third on the light one deep again. A hazard counts as deep.
                const bool onDeep = below && below->kind != Item::Kind::Backdrop && below->tone == Tone::Deep;
                it.tone = onDeep ? Tone::Light : Tone::Deep;
                fill = palette::fill(op.colorSeed, it.tone);
                edge = palette::edge(fill);
            }
            it.fill = fill;
            BoxLook& look = out_.boxes[it.op];
            look.placeholder = true;
            look.drawBox = it.kind != Item::Kind::Words;
            look.backdrop = it.kind == Item::Kind::Backdrop;
            look.box = it.box;
            look.fill = fill;
            look.edge = edge;
            // Never thinner than 2 output pixels, and growing with the stage: 2 at scale 1, 3 at
            // scale 3.
            look.edgeWidth = it.kind == Item::Kind::Hazard ? std::max(2, static_cast<int>(std::lround(space_.scale()))) : 1;
        }
    }

    // The game's own texts stay where they are; one that would not stand out from the box
    // behind it gets a plate.
    void placeGameTexts() {
        for (const Item& it : items_) {
            if (it.kind != Item::Kind::GameText || it.box.empty()) continue;
            // Claimed whether or not a plate is needed, so that no later text is put over it by
            // the ordinary search.
            placed_.push_back(it.box);
            const Item* below = behind(it.box.x + it.box.w / 2, it.box.y + it.box.h / 2, it.z);
            const Rgb ink = Rgb::of(frame_[it.op].color);
            // The plate is black or white, whichever contrasts more with the text's own colour:
            // white text gets a black plate.
            if (below && palette::contrast(ink, below->fill) < palette::kLeastContrast)
                out_.plates.push_back(GamePlate{it.op, it.box, palette::inkOn(ink)});
        }
    }

    // The boxes above `it` (and the tap spots, with `hints`), after `out`.
    std::vector<Rect> boxesAbove(const Item& it, bool hints, std::vector<Rect> out = {}) const {
        for (const Item& o : items_)
            if (o.z > it.z && (o.isBox() || (hints && o.kind == Item::Kind::Hint))) out.push_back(o.box);
        return out;
    }

    // What lies above `it` and hides its box: the texts so far too.
    std::vector<Rect> above(const Item& it, bool hints) const { return boxesAbove(it, hints, placed_); }

    // For a text that goes outside its own box: every box but the backdrops below it.
    std::vector<Rect> allButBackdrops(const Item& it) const {
        // Backdrops below are the ground a tag may lie on, while a backdrop above would cover it.
        // The item's own box is no obstacle, so the text may still touch it. The item is told
        // apart by address, so `it` must be an element of items_ and not a copy.
        std::vector<Rect> out = placed_;
        for (const Item& o : items_) {
            if (&o == &it || !(o.isBox() || o.kind == Item::Kind::Hint)) continue;
            if (o.kind != Item::Kind::Backdrop || o.z > it.z) out.push_back(o.box);
        }
        return out;
    }

    // Whether any of the box shows from under the boxes above it.
    bool shows(const Item& it) const { return !freeRects(it.box.intersection(output_), boxesAbove(it, false), 1, 1).empty(); }

    // A possible place for a text. The default one holds no fitted text and loses to any that
    // does.
    struct Candidate {
        static size_t words(const FittedText& f) {
            size_t n = 0;
            for (const auto& l : f.lines) n += wordsOf(l).size();
            return n;
        }
        FittedText fit;
        Rect area;
        float distance = std::numeric_limits<float>::max();
        bool better(const Candidate& o) const {
            // The criteria run in strict order: fitting at all, being unshortened, more words
            // kept, larger type, fewer lines, then nearness. A full label at 14 pixels thus beats
            // a shortened one at 20, and distance matters just between otherwise equal fits.
            if (!o.fit.fits()) return fit.fits();
            if (!fit.fits()) return false;
            if (fit.shortened != o.fit.shortened) return !fit.shortened;
            if (fit.shortened && words(fit) != words(o.fit)) return words(fit) > words(o.fit);
            if (fit.px != o.fit.px) return fit.px > o.fit.px;
            if (fit.lines.size() != o.fit.lines.size()) return fit.lines.size() < o.fit.lines.size();
            return distance < o.distance;
        }
    };

    // The best place for `text` in the free parts of `region`.
    Candidate best(const std::string& text, const Rect& region, const std::vector<Rect>& obstacles, const Anchor& at,
                   bool mayShorten, float widest = 0) {
        // `text` must hold at least one word, since the first is read below without a check;
        // place() turns away labels without any.
        Candidate best;
        const float minH = static_cast<float>(m_.lineHeight(smallest_)) + 2 * margin_;
        // no rectangle narrower than the first word (and its ellipsis) can hold anything
        const auto words = wordsOf(text);
        const std::string first = words.size() > 1 && mayShorten ? words.front() + kEllipsis : words.front();
        // The smaller of the two widths is used because this is a quick filter: it must not drop a
        // rectangle that could still hold the word in either form.
        const float minW = static_cast<float>(std::min(m_.width(first, smallest_), m_.width(words.front(), smallest_))) +
                           2 * margin_;
        auto rects = freeRects(region.intersection(output_), obstacles, minW, minH);
        // Within one call the fit depends on the width and height alone, so rectangles of the same
        // size share one result.
        std::map<std::pair<int, int>, FittedText> fits;  // by the size offered
        for (Rect f : rects) {
            // whole pixels inside it, so that the lines land on whole pixels too
            const float l = std::ceil(f.x), t = std::ceil(f.y);
            // The left and top edges round up and the right and bottom ones down, so the result
            // stays inside. From x 10.4 to 30.7 it becomes 11 to 30, a width of 19.
            f = Rect{l, t, std::floor(f.right()) - l, std::floor(f.bottom()) - t};
            // `widest` limits the whole block with its margins; 0 means no limit.
            const int w = static_cast<int>(std::floor((widest > 0 ? std::min(f.w, widest) : f.w) - 2 * margin_));
            const int h = static_cast<int>(std::floor(f.h - 2 * margin_));
            auto key = std::make_pair(w, h);
            auto it = fits.find(key);
            if (it == fits.end()) it = fits.emplace(key, fitText(text, w, h, largest_, smallest_, m_, mayShorten)).first;
            Candidate c;
            c.fit = it->second;
            if (!c.fit.fits()) continue;
            const float bw = static_cast<float>(c.fit.w) + 2 * margin_, bh = static_cast<float>(c.fit.h) + 2 * margin_;
            // The wanted position is pulled back into the free rectangle. With the anchor at x =
            // 100, fx 0.5 and a block 40 wide, x would be 80; if the free part starts at 90 it
            // becomes 90, and the distance counts the 10 pixels of shift.
            const float x = std::clamp(std::round(at.x - at.fx * bw), f.x, f.right() - bw);
            const float y = std::clamp(std::round(at.y - at.fy * bh), f.y, f.bottom() - bh);
            c.area = Rect{x, y, bw, bh};
            c.distance = std::hypot(x + at.fx * bw - at.x, y + at.fy * bh - at.y);
            // Equal candidates do not replace each other, so the first one found stays.
            if (c.better(best)) best = c;
        }
        return best;
    }

    // Records a chosen place and claims its area. It must run once for each text shown, and before
    // the next text is placed.
    void keep(const Item& it, LaidText::Role role, const Candidate& c, bool plate, Rgb ground) {
        const DrawOp& op = frame_[it.op];
        LaidText t;
        t.role = role;
        t.op = it.op;
        t.text = op.label;
        t.lines = c.fit.lines;
        t.px = c.fit.px;
        t.lineHeight = m_.lineHeight(c.fit.px);
        t.area = c.area;
        t.top = c.area.y + margin_;
        // Centres each line in the block, rounding down to whole pixels: a line of 35 in a block
        // of 50 starts 7 pixels in.
        for (const auto& l : t.lines)
            t.lineX.push_back(c.area.x + margin_ + std::floor(static_cast<float>(c.fit.w - m_.width(l, c.fit.px)) / 2));
        t.plate = plate;
        t.ground = ground;
        t.ink = palette::inkOn(ground);
        t.shortened = c.fit.shortened;
        placed_.push_back(c.area);
        out_.texts.push_back(std::move(t));
    }

    Anchor centreOf(const Rect& r) const { return Anchor{r.x + r.w / 2, r.y + r.h / 2, 0.5f, 0.5f}; }
    // Just under the box, then wherever is nearest.
    Anchor beneath(const Rect& r) const { return Anchor{r.x + r.w / 2, r.bottom() + kTagGap * space_.sy(), 0.5f, 0.f}; }
    // Lets a small box have a readable tag. In stage pixels, a box 30 wide allows 140 and one 200
    // wide allows 240.
    float tagWidth(const Rect& r) const { return std::max(r.w + 40 * space_.sx(), 140 * space_.sx()); }

    void place(const Item& it) {
        const std::string& label = frame_[it.op].label;
        if (wordsOf(label).empty() || it.box.intersection(output_).empty()) return;  // nothing of it shows
        switch (it.kind) {
            case Item::Kind::Words: placeWords(it); break;
            case Item::Kind::Piece:
            case Item::Kind::Hazard: {
                // First choice is inside the box, even with the label shortened; a tag outside is
                // tried when not even that fits.
                Candidate c = best(label, it.box, above(it, false), centreOf(it.box), true);
                if (c.fit.fits()) {
                    keep(it, LaidText::Role::Label, c, false, it.fill);
                    break;
                }
                // A box wholly covered by others gets no tag, as nothing visible would belong to
                // it.
                if (!shows(it)) break;
                c = best(label, output_, allButBackdrops(it), beneath(it.box), true, tagWidth(it.box));
                if (c.fit.fits()) keep(it, LaidText::Role::Tag, c, true, it.fill);
                break;
            }
            case Item::Kind::Backdrop: {
                // bottom left, where the score (top left) is not
                const Anchor corner{it.box.x + 4 * space_.sx(), it.box.bottom() - 3 * space_.sy(), 0.f, 1.f};
                // There is no second try outside: a backdrop without room for its label goes
                // without one.
                const Candidate c = best(label, it.box, above(it, true), corner, true);
                if (c.fit.fits()) keep(it, LaidText::Role::SceneLabel, c, false, it.fill);
                break;
            }
            case Item::Kind::Hint: {
                const Rgb ground = palette::nameGround();
                Candidate in = best(label, it.box, above(it, true), centreOf(it.box), true);
                // A whole name inside its spot is taken at once, even if larger type would fit
                // outside.
                if (in.fit.fits() && !in.fit.shortened) {
                    keep(it, LaidText::Role::Name, in, true, ground);
                    break;
                }
                if (shows(it)) {
                    Candidate out = best(label, output_, allButBackdrops(it), beneath(it.box), true, tagWidth(it.box));
                    // A full name beside the spot beats a shortened one inside it; on equal terms
                    // the inside place stays.
                    if (out.better(in)) in = out;
                }
                if (in.fit.fits()) keep(it, LaidText::Role::Name, in, true, ground);
                break;
            }
            default: break;
        }
    }

    // The game's words keep all of them: where nothing free holds them, the plate goes over
    // whatever is below it in the box (the captions drawn first are those on top).
    void placeWords(const Item& it) {
        const std::string& label = frame_[it.op].label;
        const Anchor centre = centreOf(it.box);
        // Each try gives up some protection: first clear of all texts so far, then clear of the
        // game's own texts alone, then anywhere in the box. None of them may shorten the words.
        Candidate c = best(label, it.box, placed_, centre, false);
        if (!c.fit.fits()) c = best(label, it.box, gameTexts(), centre, false);
        if (!c.fit.fits()) c = best(label, it.box, {}, centre, false);
        if (!c.fit.fits()) {
            // taller than what shows of its box: as wide as that, from its top down
            const Rect shows = it.box.intersection(output_);
            // At least 40 stage pixels wide, so that a caption in a narrow visible strip is not
            // squeezed into a column of tiny lines.
            const int w = static_cast<int>(std::max(shows.w, 40 * space_.sx()) - 2 * margin_);
            c.fit = fitText(label, w, static_cast<int>(output_.h), smallest_, smallest_, m_, false);
            // Nothing is recorded here, so the caption gets no plate in this layout.
            if (!c.fit.fits()) return;
            const float bw = static_cast<float>(c.fit.w) + 2 * margin_, bh = static_cast<float>(c.fit.h) + 2 * margin_;
            // The inner max keeps the upper limit from falling below 0, which std::clamp does not
            // allow; a plate larger than the output starts at its left or top edge.
            c.area = Rect{std::clamp(shows.x + shows.w / 2 - bw / 2, 0.f, std::max(0.f, output_.w - bw)),
                          std::clamp(shows.y, 0.f, std::max(0.f, output_.h - bh)), bw, bh};
        }
        keep(it, LaidText::Role::Words, c, true, it.fill);
    }

    // Read from the items, because by this time placed_ also holds the captions already laid out.
    std::vector<Rect> gameTexts() const {
        std::vector<Rect> out;
        for (const Item& o : items_)
            if (o.kind == Item::Kind::GameText) out.push_back(o.box);
        return out;
    }

    const DrawList& frame_;
    const LayoutSpace& space_;
    const FrameMeasure& m_;
    const PlaceholderLayout::Missing& missing_;
    Rect output_;
    int largest_ = 0, smallest_ = 0;
    float margin_ = 1;
    std::vector<int> zOf_;
    std::vector<Item> items_;
    std::vector<Rect> placed_;  // the texts so far: the game's, then ours
    FrameLayout out_;
};

}  // namespace

Rect PlaceholderLayout::imageBox(const DrawOp& op, const LayoutSpace& space) { return imageBox(op, op.w, op.h, space); }

Rect PlaceholderLayout::imageBox(const DrawOp& op, double w, double h, const LayoutSpace& space) {
    // A negative scale mirrors the picture but covers the same area, hence the absolute values.
    // With x 100, w 40 and scaleX 0.5 the width is 20 about the centre 120, so the box starts at
    // 110, or at 220 in output pixels when sx is 2.
    const double dw = w * std::fabs(op.scaleX), dh = h * std::fabs(op.scaleY);
    const double cx = op.x + w / 2, cy = op.y + h / 2;
    return Rect{static_cast<float>((cx - dw / 2) * space.sx()), static_cast<float>((cy - dh / 2) * space.sy()),
                static_cast<float>(dw * space.sx()), static_cast<float>(dh * space.sy())};
}

bool PlaceholderLayout::isBackdrop(const Rect& box, const LayoutSpace& space) {
    // what of it is on the screen: a picture waiting off the stage is no backdrop
    const Rect shows = box.intersection(Rect{0, 0, static_cast<float>(space.outputW), static_cast<float>(space.outputH)});
    // Both directions must pass: on an output of 960 x 640 about 864 x 576 must be visible, so a
    // full-width strip along the floor does not count.
    return shows.w >= kBackdropShare * static_cast<float>(space.outputW) &&
           shows.h >= kBackdropShare * static_cast<float>(space.outputH);
}

int PlaceholderLayout::largestPx(const LayoutSpace& space) {
    // At scale 2 this is 20 pixels; at scale 0.5 it would be 5, so the floor of 9 applies.
    return std::max(kSmallestOutputPx, static_cast<int>(std::lround(kLabelPx * space.scale())));
}

int PlaceholderLayout::smallestPx(const LayoutSpace& space) {
    // At scale 2 this is 14. The outer min keeps the range valid, with the smallest size no larger
    // than the largest.
    return std::min(largestPx(space), std::max(kSmallestOutputPx, static_cast<int>(std::lround(kSmallestPx * space.scale()))));
}

// Must compare every field of an op that the layout reads. If Layout starts to use another one,
// add it here, or frames that need different layouts will count as alike.
bool PlaceholderLayout::laysOutAlike(const DrawList& a, const DrawList& b) {
    // A layout refers to ops by their index, so the number of ops and the kind at each index must
    // agree.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawOp &x = a[i], &y = b[i];
        if (x.kind != y.kind) return false;
        switch (x.kind) {
            case DrawOp::Kind::Image:
                // Alpha counts just as shown or not shown, so a picture that fades from 0.8 to 0.3
                // keeps its layout, while one reaching 0 does not.
                if ((x.alpha > 0) != (y.alpha > 0) || x.path != y.path || x.colorSeed != y.colorSeed || x.look != y.look ||
                    x.scaleX != y.scaleX || x.scaleY != y.scaleY)
                    return false;
                // An Image needs the position, size and label compared as well.
                [[fallthrough]];
            case DrawOp::Kind::Hint:
                if (x.x != y.x || x.y != y.y || x.w != y.w || x.h != y.h || x.label != y.label) return false;
                break;
            case DrawOp::Kind::Text:
                if (x.text != y.text || x.x != y.x || x.y != y.y || x.size != y.size || x.font != y.font || x.color != y.color)
                    return false;
                break;
            default: break;
        }
    }
    return true;
}

double PlaceholderLayout::alphaOf(const DrawOp& op) {
    // A hint is drawn fully opaque whatever its alpha says, and a NaN or infinite alpha also
    // counts as 1, so std::clamp does not see a NaN.
    return op.kind == DrawOp::Kind::Hint || !std::isfinite(op.alpha) ? 1.0 : std::clamp(op.alpha, 0.0, 1.0);
}

FrameLayout PlaceholderLayout::layOut(const DrawList& frame, const LayoutSpace& space, const FrameMeasure& m,
                                      const Missing& missing) {
    // The Layout lives for this one expression, so the references it holds stay valid throughout.
    return Layout(frame, space, m, missing).run();
}

}  // namespace mw
