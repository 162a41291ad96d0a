/*
 * Draws a frame's list of operations through one SDL_Renderer and caches what is costly to make:
 * image textures, rendered text, drawn boxes and solid tiles. drawFrame clears the output, gets a
 * layout from PlaceholderLayout (reused while frames lay out alike), draws the operations in the
 * layout's order with its texts placed among them, then trims the text and box caches. Cached
 * texts and boxes carry the value of frames_ at their last use, which the trimming compares.
 * prepare fills the same caches beforehand. measure sets sx_ and sy_, which turn stage units into
 * output pixels, so it has to run before drawing.
 */
#include "platform/sdl/SdlVideo.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "platform/sdl/AssetFile.h"

namespace mw {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kLoadingPx = 10.f;  // the loading bar's word, in stage pixels
constexpr size_t kMaxTexts = 256;  // kept: the most recently drawn
constexpr long long kMaxBoxPixels = 4 << 20;  // drawn boxes kept, in pixels (4 bytes each)
constexpr int kTilePx = 512;       // a solid tile's side
constexpr size_t kMaxTiles = 8;    // colours with a tile of their own (fades, hints: a few)
constexpr int kTiledPixels = 64 * 64;  // smaller blended fills are SDL's own
constexpr Uint8 kHintFillAlpha = 28, kHintEdgeAlpha = 170;  // a tap spot's veil and outline
constexpr size_t kImageReaders = 4;  // threads decoding a scene's images as it loads

// Rounds to the nearest step: 0.5 gives 127.5 and so 128. NaN passes through the clamp, which is
// what unit is there to catch.
Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
// NaN and both infinities read as 0, so an alpha that is no number draws nothing.
double unit(double a) { return std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 0.0; }

// The colour's own alpha and the operation's multiply: 0xff800080 at alpha 0.5 gives 128 / 255 *
// 0.5 = 0.251, stored as 64.
SDL_Color colorOf(std::uint32_t rgba, double alpha) {
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                     byte(((rgba & 0xff) / 255.0) * unit(alpha))};
}

// "key=value key2="quoted value"" into a map
std::map<std::string, std::string> fields(const std::string& line) {
    // For id=65 file="a b.png" this yields id as 65 and file as a b.png, spaces kept by the
    // quotes. A key that comes twice keeps its last value.
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        // The key is the text up to the next '=', so a word without one joins the key after it: a
        // b=1 gives the key "a b".
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1, end;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            end = line.find('"', v + 1);
            // Without a closing quote the value runs to the end of the line. The step past the
            // quote then puts i beyond the size, which still ends the outer loop.
            if (end == std::string::npos) end = line.size();
            value = line.substr(v + 1, end - v - 1);
            ++end;
        } else {
            end = line.find(' ', v);
            if (end == std::string::npos) end = line.size();
            value = line.substr(v, end - v);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

// An absent field, one that is no number and one too large for an int all read as 0. stoi stops at
// the first character that is not a digit, so 12px reads as 12.
int intField(const std::map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    if (it == f.end()) return 0;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return 0;
    }
}

// Next code point of UTF-8 text; a broken sequence reads as '?'.
int nextCodePoint(const std::string& s, size_t& i) {
    // The caller must keep i below the size of the text. At least one byte is consumed here, so a
    // loop over the text always moves on.
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The leading bits tell the length: 110 means one more byte, 1110 two, 11110 three. A stray
    // continuation byte matches none of these.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    // The mask keeps the payload of the leading byte: 0x1f, 0x0f or 0x07 for one, two or three
    // more bytes. For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xe9, an e with an acute accent.
    int cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts with it and a
        // good character after a cut one survives.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

// Walks `text` in a bitmap font at `size` as the pen moves from (x, y): each glyph (a missing
// one as '?', skipped without it) with the pen where it goes; a '\n' starts a line. Returns the
// number of lines.
template <class Font, class Visit>
int forEachGlyph(const Font& font, const std::string& text, double size, double x, double y, Visit visit) {
    // Drawing and measuring share this walk, so the measured width follows the same pen. Positions
    // are in stage units; the visitor does the scaling to output pixels.
    double pen = x, top = y;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        const int cp = nextCodePoint(text, i);
        if (cp == '\n') {
            pen = x;
            top += font.lineHeight * size;
            ++lines;
            continue;
        }
        auto g = font.glyphs.find(cp);
        if (g == font.glyphs.end()) g = font.glyphs.find('?');
        if (g == font.glyphs.end()) continue;
        // The visitor gets the pen before this glyph's advance is added; for the right end of the
        // glyph's cell it adds the advance itself.
        visit(g->second, pen, top);
        pen += g->second.advance * size;
    }
    return lines;
}

// The rectangle SDL fills for a float one: corners cut towards zero, at least a pixel. Edges
// beyond 2^24 pixels are pulled in to there, so no coordinate overflows an int.
SDL_Rect filledRect(const SDL_FRect& f) {
    constexpr float kFar = 1 << 24;
    // Position and size are cut separately here: x 1.6 with width 2.6 gives 1 and 2, and a width
    // of 0.4 still gives 1.
    if (std::fabs(f.x) < kFar && std::fabs(f.y) < kFar && std::fabs(f.w) < kFar && std::fabs(f.h) < kFar)
        return SDL_Rect{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
                        std::max(static_cast<int>(f.h), 1)};
    // For far boxes both edges are clamped first and the length is taken between them: from -2^25
    // with size 2^26 the edges become -2^24 and 2^24, a length of 2^25, which an int holds.
    auto edges = [&](float at, float size, int& from, int& length) {
        const float a = std::clamp(at, -kFar, kFar), b = std::clamp(at + size, -kFar, kFar);
        from = static_cast<int>(a);
        length = std::max(static_cast<int>(b - a), 1);
    };
    SDL_Rect r;
    edges(f.x, f.w, r.x, r.w);
    edges(f.y, f.h, r.y, r.h);
    return r;
}

// Alpha is left out, so shades of one colour that differ only in alpha share a key. The value is
// also that colour's pixel in SDL's RGB888 format, which tile relies on.
std::uint32_t rgbKey(SDL_Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

SDL_Color sdl(Rgb c, Uint8 a = 255) { return SDL_Color{c.r, c.g, c.b, a}; }
SDL_FRect sdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

// Past its budget a cache lets go of what was drawn longest ago, down to three quarters of
// it; what the current frame drew always stays, so a frame never prepares again what the one
// before it showed. `cost` is an entry's share of the budget.
template <class Map, class Cost, class Release>
void forgetOldest(Map& cache, long long budget, long long frame, Cost cost, Release release) {
    // Entries need a lastFrame, and `frame` must be the number that the current frame's entries
    // were stamped with; a higher one would let them go too.
    long long total = 0;
    for (const auto& [k, v] : cache) total += cost(v);
    if (total <= budget) return;
    std::vector<std::pair<long long, long long>> ages;  // last frame, cost
    for (const auto& [k, v] : cache) ages.emplace_back(v.lastFrame, cost(v));
    std::sort(ages.begin(), ages.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    long long kept = 0, oldest = frame;
    // Goes from the newest entry to the oldest. Entries of the current frame are kept even when
    // they alone pass the budget; older ones are added while three quarters of it holds them.
    for (const auto& [age, c] : ages) {
        if (age < frame && kept + c > budget * 3 / 4) break;
        kept += c;
        oldest = age;
    }
    for (auto it = cache.begin(); it != cache.end();) {
        // Removal goes by frame, not by entry, so entries drawn together stay together. With a
        // budget of 256 and 100 texts from frame 9 (now), 100 from frame 8 and 60 from frame 7,
        // counting stops at 192 within frame 8; the 60 go and 200 stay.
        if (it->second.lastFrame < oldest) {
            release(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

std::uint32_t SdlVideo::placeholderColor(int seed) { return palette::fill(seed, Tone::Deep).rgba(); }

// The renderer is borrowed: the destructor frees textures but leaves r_ alone, so it must outlive
// this object.
SdlVideo::SdlVideo(SDL_Renderer* renderer, std::string dataDir, std::string fontPath, int stageW, int stageH)
    : r_(renderer), dataDir_(std::move(dataDir)), stageW_(stageW), stageH_(stageH),
      ttf_(std::move(fontPath)) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // This flag chooses the drawing paths: with it, fills are clipped and tiled by hand and opaque
    // boxes are copied from textures. If the query fails the renderer counts as not software.
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL textures die with their renderer, so this has to run before the renderer is destroyed. The
// pages of bitmap fonts are not listed here because images_ holds them.
SdlVideo::~SdlVideo() {
    for (auto& [k, t] : images_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : tiles_) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : boxes_)
        if (t.tex) SDL_DestroyTexture(t.tex);
}

std::string SdlVideo::file(const std::string& path) const { return assetFile(dataDir_, path); }

void SdlVideo::measure() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    // Width and height scale separately: a 480 by 320 stage on 960 by 640 pixels gives 2 and 2, on
    // 960 by 320 it gives 2 and 1.
    sx_ = static_cast<float>(w) / static_cast<float>(stageW_);
    sy_ = static_cast<float>(h) / static_cast<float>(stageH_);
    // Boxes are keyed by their size in output pixels, so after a resize the old ones would hardly
    // be asked for again. Texts are keyed by pixel size too but are left to age out.
    if (w != outputW_ || h != outputH_) {  // the labels' sizes follow the output's
        for (auto& [k, t] : boxes_)
            if (t.tex) SDL_DestroyTexture(t.tex);
        boxes_.clear();
        outputW_ = w;
        outputH_ = h;
    }
}

void SdlVideo::beginFrame() {
    measure();
    // Clears any clip left on the renderer, which would otherwise cut this frame's drawing.
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
}

LayoutSpace SdlVideo::space() const { return LayoutSpace{stageW_, stageH_, outputW_, outputH_}; }

// Asking loads the image on its first use. The result is cached either way, so asking again for
// the same path costs a lookup.
bool SdlVideo::missing(const DrawOp& op) { return op.path.empty() || !image(op.path); }

// The returned layout is a member that the next call may replace. It refers to operations by their
// index in the frame, so it fits a later frame only as long as laysOutAlike holds; alphas and
// colours of the operations still come from the new frame.
const FrameLayout& SdlVideo::layoutOf(const DrawList& frame) {
    const LayoutSpace now = space();
    if (now.outputW == laidSpace_.outputW && now.outputH == laidSpace_.outputH &&
        PlaceholderLayout::laysOutAlike(frame, laidFrame_))
        return layout_;
    layout_ = PlaceholderLayout::layOut(frame, now, measure_, [this](const DrawOp& op) { return missing(op); });
    // A copy, because the next frame is compared with the one that was laid out, long after the
    // caller's list may have changed.
    laidFrame_ = frame;
    laidSpace_ = now;
    return layout_;
}

void SdlVideo::drawFrame(const DrawList& frame) {
    beginFrame();
    // Counted before drawing, so what this frame uses is stamped with its own number and forgetOld
    // keeps it.
    ++frames_;
    const FrameLayout& layout = layoutOf(frame);
    // One cursor walks the plates, so they must be listed in the order their operations are drawn;
    // a plate whose operation has already passed would hold up those behind it.
    size_t plate = 0;
    for (size_t k = 0; k < layout.order.size(); ++k) {
        // The texts go in just before the operation at this place in the order. With three
        // operations and textsAfter 2, two are drawn, then the texts, then the third; with 3 the
        // texts follow the loop.
        if (k == layout.textsAfter) drawTexts(layout, frame);
        const size_t i = layout.order[k];
        for (; plate < layout.plates.size() && layout.plates[plate].op == i; ++plate)
            fill(sdl(layout.plates[plate].area), sdl(layout.plates[plate].ground));
        drawOp(frame[i], layout.boxes[i]);
    }
    if (layout.textsAfter >= layout.order.size()) drawTexts(layout, frame);
    // Last, once nothing drawn in this frame needs its pointer into the caches any more.
    forgetOld();
}

void SdlVideo::drawOp(const DrawOp& op, const BoxLook& look) {
    switch (op.kind) {
        case DrawOp::Kind::Image: drawImage(op, look); break;
        case DrawOp::Kind::Rect: drawRect(op); break;
        case DrawOp::Kind::Line: drawLine(op); break;
        case DrawOp::Kind::Text: drawText(op); break;
        case DrawOp::Kind::Hint: drawHint(look); break;
    }
}

void SdlVideo::drawTexts(const FrameLayout& layout, const DrawList& frame) {
    for (const LaidText& t : layout.texts) drawLaid(t, PlaceholderLayout::alphaOf(frame[t.op]));
}

// A text of the layout: its plate, then its lines.
void SdlVideo::drawLaid(const LaidText& t, double alpha) {
    const Uint8 a = byte(alpha);
    if (a == 0) return;
    if (t.plate) {
        const SDL_FRect area = sdl(t.area);
        fill(area, sdl(t.ground, a));
        const Rgb e = palette::edge(t.ground);
        // fill leaves the blend mode and colour of the ground behind, so both are set again for
        // the outline.
        fillMode(a);
        SDL_SetRenderDrawColor(r_, e.r, e.g, e.b, a);
        SDL_RenderDrawRectF(r_, &area);
    }
    const SDL_Color ground = sdl(t.ground);
    for (size_t i = 0; i < t.lines.size(); ++i) {
        // At full alpha the line is rendered on its ground and copied. While it fades it is
        // rendered without a ground and blended, since an opaque picture would carry its ground
        // along. The ink stays at alpha 255 in both, so each step of a fade reuses one texture.
        const TextTexture* tex = text(t.lines[i], t.px, sdl(t.ink), 0, a == 255 ? &ground : nullptr);
        if (!tex) continue;
        const SDL_FRect dst{t.lineX[i], t.top + static_cast<float>(i) * static_cast<float>(t.lineHeight),
                            static_cast<float>(tex->w), static_cast<float>(tex->h)};
        // Set on each draw, since the texture is shared by texts that look alike and keeps the
        // alpha it was last given.
        SDL_SetTextureAlphaMod(tex->tex, a);
        SDL_RenderCopyF(r_, tex->tex, nullptr, &dst);
    }
}

void SdlVideo::prepare(const DrawList& pictures) {
    // First, so that missing() below finds the files already in the cache and does not load them
    // one by one on this thread.
    readImages(pictures);
    // No frame may have begun yet, and the layout needs the output's size.
    measure();
    if (outputW_ <= 0 || outputH_ <= 0) return;  // nothing to draw on: the first frame does it
    // each picture as it shows alone, at the top left: its box and its texts as they are
    // laid out where nothing else is in the way
    DrawOp ground;
    // Stands in for a backdrop as large as the stage. It is operation 0 under the hint, which is
    // why the hint is prepared with index 1.
    ground.kind = DrawOp::Kind::Image;
    ground.w = stageW_;
    ground.h = stageH_;
    for (const DrawOp& op : pictures) {
        switch (op.kind) {
            case DrawOp::Kind::Image:
                if (missing(op)) prepareAlone({op}, 0);
                break;
            case DrawOp::Kind::Hint: prepareAlone({ground, op}, 1); break;
            case DrawOp::Kind::Text:
                // Called for its effect: it reads the font's description and loads its page.
                if (op.font >= 0) bitmapFont(op.font);
                break;
            default: break;
        }
    }
}

void SdlVideo::prepareAlone(const DrawList& mini, size_t which) {
    // The answer true makes the layout treat each operation as having no image, so it yields the
    // boxes and names a placeholder gets.
    const FrameLayout layout = PlaceholderLayout::layOut(mini, space(), measure_, [](const DrawOp&) { return true; });
    const BoxLook& look = layout.boxes[which];
    // The same conditions as in drawPlaceholder: in other cases the box is painted directly and a
    // texture would go unused. A box's key has no position, so one made for the top left serves
    // elsewhere at the same size.
    if (look.placeholder && look.drawBox && software_ && mini[which].kind == DrawOp::Kind::Image && mini[which].alpha >= 1)
        boxTexture(sdl(look.box), sdl(look.fill), sdl(look.edge), look.edgeWidth);
    for (const LaidText& t : layout.texts) {
        if (t.op != which) continue;
        const SDL_Color ground = sdl(t.ground);
        // Chooses between the two renderings as drawLaid does. The ground is part of the text's
        // key, so the other choice would prepare an entry that the frame does not look up.
        const bool opaque = PlaceholderLayout::alphaOf(mini[t.op]) >= 1;
        for (const auto& line : t.lines) text(line, t.px, sdl(t.ink), 0, opaque ? &ground : nullptr);
    }
}

// A tap region outlined, so placeholder scenes show where to tap (its name is a text of the layout).
void SdlVideo::drawHint(const BoxLook& look) {
    if (!look.placeholder) return;  // the real art shows it
    const SDL_FRect box = sdl(look.box);
    const Rgb ink = palette::hintInk();
    fill(box, sdl(ink, kHintFillAlpha));
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, ink.r, ink.g, ink.b, kHintEdgeAlpha);
    SDL_RenderDrawRectF(r_, &box);
}

namespace {
// the bar's frame in stage pixels
constexpr float kBarX = 0.25f, kBarY = 0.62f, kBarW = 0.5f, kBarH = 8.f;
}  // namespace

SdlVideo::LoadingBar SdlVideo::loadingBar(int progress) const {
    LoadingBar bar;
    // Asks for the size afresh instead of using sx_, which is only as recent as the last measure.
    SDL_GetRendererOutputSize(r_, &bar.outputW, &bar.outputH);
    const float barW = stageW_ * kBarW * (static_cast<float>(bar.outputW) / static_cast<float>(stageW_));
    // Whole output pixels, cut down: on a 480 stage shown 960 wide the bar is 480 pixels, and a
    // progress of 25 fills 120. Progress outside 0 to 100 is pulled in.
    bar.filled = static_cast<int>(barW * (std::clamp(progress, 0, 100) / 100.0f));
    return bar;
}

void SdlVideo::drawLoading(const LoadingBar& bar) {
    beginFrame();
    ++frames_;
    // kBarX, kBarY and kBarW are fractions of the stage, while kBarH is in stage units. On a 480
    // by 320 stage the bar lies at 120, 198.4 and is 240 by 8, before scaling.
    SDL_FRect frame{stageW_ * kBarX * sx_, stageH_ * kBarY * sy_, stageW_ * kBarW * sx_, kBarH * sy_};
    fill(frame, SDL_Color{90, 90, 90, 255});
    // A width of zero has to be skipped, because filledRect would widen it to one pixel.
    if (bar.filled > 0) fill(SDL_FRect{frame.x, frame.y, static_cast<float>(bar.filled), frame.h}, SDL_Color{230, 230, 230, 255});
    // The smaller scale keeps the word from outgrowing a window stretched one way: scales of 2 and
    // 1 give 10 pixels, 2 and 2 give 20.
    const int px = static_cast<int>(std::lround(kLoadingPx * std::min(sx_, sy_)));
    if (const TextTexture* t = text("Loading", px, SDL_Color{230, 230, 230, 255}, 0)) {
        const SDL_FRect at{frame.x + (frame.w - static_cast<float>(t->w)) / 2, frame.y - 4 * sy_ - static_cast<float>(t->h),
                           static_cast<float>(t->w), static_cast<float>(t->h)};
        SDL_RenderCopyF(r_, t->tex, nullptr, &at);
    }
}

// The cache owns the texture; callers must not destroy it. For a missing image the result is null
// and w and h are left as they were.
SDL_Texture* SdlVideo::image(const std::string& path, int* w, int* h) {
    auto it = images_.find(path);
    if (it == images_.end()) it = keepImage(path, IMG_Load(file(path).c_str()));
    if (it->second && (w || h)) SDL_QueryTexture(it->second, nullptr, nullptr, w, h);
    return it->second;
}

// The texture of a file's pixels (null: missing, logged now, once).
std::map<std::string, SDL_Texture*>::iterator SdlVideo::keepImage(const std::string& path, SDL_Surface* pixels) {
    // Takes over the surface and frees it. The path must not be in the cache yet: emplace would
    // keep the old entry and the new texture would have no owner. image and readImages both check
    // first. Missing files are counted as well.
    ++imagesRead_;
    SDL_Texture* t = pixels ? SDL_CreateTextureFromSurface(r_, pixels) : nullptr;
    if (pixels) SDL_FreeSurface(pixels);
    if (!t)
        Log::line("Missing image: " + file(path));
    else
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return images_.emplace(path, t).first;
}

// Decoding is most of an image's cost, and it needs no renderer: a few threads decode the
// files at once, and the textures are made here.
void SdlVideo::readImages(const DrawList& pictures) {
    std::vector<std::string> paths;
    for (const DrawOp& op : pictures)
        if (op.kind == DrawOp::Kind::Image && !op.path.empty() && !images_.count(op.path)) paths.push_back(op.path);
    // Sorted so that unique can drop repeats; a path listed twice would otherwise be decoded twice
    // and handed to keepImage twice.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    // Sized before the threads start and not resized after: each thread writes just the slots it
    // drew, so the vector needs no lock.
    std::vector<SDL_Surface*> pixels(paths.size(), nullptr);
    std::atomic<size_t> next{0};
    auto decode = [&] {
        // The atomic counter hands each index to one thread, and a thread that finishes a small
        // file goes on to the next free one. file() runs on several threads at once here, so it
        // must not change shared state.
        for (size_t i; (i = next++) < paths.size();) pixels[i] = IMG_Load(file(paths[i]).c_str());
    };
    std::vector<std::thread> helpers;
    const size_t threads = std::min<size_t>(kImageReaders, paths.size());
    // Starts at 1 because the calling thread decodes too: three files take two helpers, and an
    // empty list takes none.
    for (size_t k = 1; k < threads; ++k)
        helpers.emplace_back([&] {
            decode();
            SDL_TLSCleanup();  // SDL's own per-thread state (the error text of a missing file)
        });
    decode();
    // The slots may be read only after each helper has ended; the join also keeps the locals they
    // use by reference alive long enough.
    for (auto& t : helpers) t.join();
    for (size_t i = 0; i < paths.size(); ++i) keepImage(paths[i], pixels[i]);
}

// Where an image goes in output pixels: scaled about its centre; false when nowhere.
bool SdlVideo::imageBox(const DrawOp& op, int tw, int th, SDL_FRect& box) const {
    // A width or height that is not above zero in the operation means the picture's own size. A
    // NaN size fails the comparison below and counts as nowhere.
    box = sdl(PlaceholderLayout::imageBox(op, op.w > 0 ? op.w : tw, op.h > 0 ? op.h : th, space()));
    return box.w > 0 && box.h > 0 && std::isfinite(box.x) && std::isfinite(box.y);
}

void SdlVideo::drawImage(const DrawOp& op, const BoxLook& look) {
    if (look.placeholder) {
        if (look.drawBox) drawPlaceholder(look, op.alpha);
        return;
    }
    int tw = 0, th = 0;
    SDL_Texture* t = op.path.empty() ? nullptr : image(op.path, &tw, &th);
    SDL_FRect box;
    if (!t || !imageBox(op, tw, th, box)) return;
    // Mirroring is left to SDL's flip flags, since imageBox turns down a box without a positive
    // size.
    const int flip = (op.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (op.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    // Operations that show the same file share its texture, so the alpha is set for each draw and
    // not left from the last.
    SDL_SetTextureAlphaMod(t, byte(unit(op.alpha)));
    // SDL wants degrees: an angle of pi / 2 becomes 90. The null centre turns the image about the
    // middle of its box.
    SDL_RenderCopyExF(r_, t, nullptr, &box, op.angle * 180.0 / kPi, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlVideo::drawPlaceholder(const BoxLook& look, double alpha) {
    const Uint8 a = byte(unit(alpha));
    if (a == 0) return;
    const SDL_FRect box = sdl(look.box);
    // the software renderer copies a drawn box faster than it draws one; a GPU draws it as fast
    if (const BoxTexture* t = software_ && a == 255 ? boxTexture(box, sdl(look.fill), sdl(look.edge), look.edgeWidth) : nullptr) {
        // Cut to whole pixels just as the texture's size was, so the copy is not scaled.
        const SDL_Rect at = filledRect(box);
        const SDL_Rect dst{at.x, at.y, t->w, t->h};
        SDL_RenderCopy(r_, t->tex, nullptr, &dst);
        return;
    }
    paintBox(box, sdl(look.fill, a), sdl(look.edge, a), look.edgeWidth);
}

void SdlVideo::paintBox(const SDL_FRect& box, SDL_Color c, SDL_Color edge, int edgeWidth) {
    fill(box, c);
    fillMode(edge.a);
    SDL_SetRenderDrawColor(r_, edge.r, edge.g, edge.b, edge.a);
    // Each ring lies one pixel further in and stops before it would lose its size: a box 6 wide
    // with an edge width of 5 gets rings at 0, 1 and 2 only.
    for (int k = 0; k < edgeWidth && 2.f * k < std::min(box.w, box.h); ++k) {
        const float in = static_cast<float>(k);
        const SDL_FRect ring{box.x + in, box.y + in, box.w - 2 * in, box.h - 2 * in};
        SDL_RenderDrawRectF(r_, &ring);
    }
}

// An opaque box drawn once into a texture of its own, for a plain copy from then on.
const SdlVideo::BoxTexture* SdlVideo::boxTexture(const SDL_FRect& box, SDL_Color c, SDL_Color edge, int edgeWidth) {
    const SDL_Rect area = filledRect(box);
    if (static_cast<long long>(area.w) * area.h > std::max(outputW_, 1) * 4LL * std::max(outputH_, 1))
        return nullptr;  // far larger than the screen: drawn as it is, clipped
    // The position is left out, so equal boxes in different places share one texture. The colours
    // carry no alpha because drawPlaceholder and prepareAlone ask only for opaque boxes. The
    // edge's width sits in the low byte below its colour.
    BoxKey key{box.w, box.h, rgbKey(c), (rgbKey(edge) << 8) | static_cast<std::uint32_t>(edgeWidth & 0xff)};
    auto it = boxes_.find(key);
    if (it == boxes_.end()) {
        BoxTexture out;
        ++picturesMade_;
        out.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
        if (out.tex) {
            out.w = area.w;
            out.h = area.h;
            SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_NONE);
            // The renderer may already be drawing into a texture, so its target is remembered and
            // put back instead of assuming the window.
            SDL_Texture* screen = SDL_GetRenderTarget(r_);
            if (SDL_SetRenderTarget(r_, out.tex) == 0) {
                paintBox(SDL_FRect{0, 0, box.w, box.h}, c, edge, edgeWidth);
                SDL_SetRenderTarget(r_, screen);
            } else {
                SDL_DestroyTexture(out.tex);
                // The failure is kept as an entry with a null texture: later calls return null
                // without trying again, and the box is painted directly.
                out.tex = nullptr;
            }
        }
        it = boxes_.emplace(std::move(key), out).first;
    }
    it->second.lastFrame = frames_;
    // Points into the cache, so it holds until the entry is trimmed or a resize clears the boxes.
    return it->second.tex ? &it->second : nullptr;
}

void SdlVideo::fillMode(Uint8 alpha) {
    // opaque fills skip blending: much cheaper on the software renderer
    SDL_SetRenderDrawBlendMode(r_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlVideo::fill(const SDL_FRect& box, SDL_Color c) {
    // Turning NaN or an infinity into an int is undefined in C++, so such a box is dropped before
    // filledRect sees it.
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.w) || !std::isfinite(box.h)) return;
    fillMode(c.a);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    if (!software_) {
        SDL_RenderFillRectF(r_, &box);
        return;
    }
    // the pixels SDL would fill, on the screen
    int ow = 0, oh = 0;
    // Asked anew because the target may be a box's texture at this moment; SDL then reports the
    // size of that texture, not of the window.
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    const SDL_Rect output{0, 0, ow, oh}, area = filledRect(box);
    SDL_Rect part;
    if (!SDL_IntersectRect(&area, &output, &part)) return;
    // Tiles serve large blended fills: 64 by 64 pixels is the smallest area that uses one. Opaque
    // fills, small ones and colours that got no tile go to SDL_RenderFillRect.
    SDL_Texture* t = c.a == 255 || part.w * part.h < kTiledPixels ? nullptr : tile(c);
    if (!t) {
        SDL_RenderFillRect(r_, &part);
        return;
    }
    SDL_SetTextureAlphaMod(t, c.a);
    // Covers the area without scaling, cutting the last column and row: 960 by 640 takes four
    // copies, 512 and 448 wide by 512 and 128 high.
    for (int y = part.y; y < part.y + part.h; y += kTilePx) {
        for (int x = part.x; x < part.x + part.w; x += kTilePx) {
            const SDL_Rect src{0, 0, std::min(kTilePx, part.x + part.w - x), std::min(kTilePx, part.y + part.h - y)};
            const SDL_Rect dst{x, y, src.w, src.h};
            SDL_RenderCopy(r_, t, &src, &dst);
        }
    }
}

// One tile serves each alpha of its colour, as the caller sets the alpha before copying. Tiles are
// kept until the destructor; a null result means the caller fills without one.
SDL_Texture* SdlVideo::tile(SDL_Color c) {
    const std::uint32_t key = rgbKey(c);
    auto it = tiles_.find(key);
    if (it != tiles_.end()) return it->second;
    if (tiles_.size() >= kMaxTiles) return nullptr;  // the first few colours keep theirs
    // no alpha channel: SDL's fastest blits, a plain copy or one alpha for the whole texture
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTilePx, kTilePx);
    if (!t) return nullptr;
    const std::vector<std::uint32_t> pixels(static_cast<size_t>(kTilePx) * kTilePx, key);
    SDL_UpdateTexture(t, nullptr, pixels.data(), kTilePx * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    tiles_[key] = t;
    return t;
}

void SdlVideo::drawRect(const DrawOp& op) {
    double x = op.x, y = op.y, w = op.w, h = op.h;
    // A negative size extends to the left or upwards: x 10 with width -4 becomes x 6 with width 4.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    const SDL_Color c = colorOf(op.color, op.alpha);
    // An empty rectangle has to stop here, since filledRect would make it at least one pixel.
    if (c.a == 0 || w == 0 || h == 0) return;
    SDL_FRect box{static_cast<float>(x * sx_), static_cast<float>(y * sy_), static_cast<float>(w * sx_),
                  static_cast<float>(h * sy_)};
    fill(box, c);
}

void SdlVideo::drawLine(const DrawOp& op) {
    const SDL_Color c = colorOf(op.color, op.alpha);
    if (c.a == 0) return;
    const float x1 = static_cast<float>(op.x * sx_), y1 = static_cast<float>(op.y * sy_);
    // For a line, w and h hold the end point, not a size.
    const float x2 = static_cast<float>(op.w * sx_), y2 = static_cast<float>(op.h * sy_);
    // The thickness scales by the mean of both scales and is at least one pixel: size 2 at scales
    // 2 and 2 gives 2 * 4 / 2 = 4.
    const float t = std::max(1.f, static_cast<float>(op.size) * (sx_ + sy_) / 2);
    float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(len)) return;
    // A line without length gets the direction (1, 0), which avoids dividing by zero.
    if (len < 1e-4f) dx = 1, dy = 0;
    else dx /= len, dy /= len;
    // Half the thickness at right angles to the line: for direction (1, 0) and thickness 4 it is
    // (0, 2), so the line reaches two pixels to either side.
    const float nx = -dy * t / 2, ny = dx * t / 2;
    const SDL_FPoint none{0, 0};
    const SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, c, none}, {{x1 - nx, y1 - ny}, c, none},
                             {{x2 - nx, y2 - ny}, c, none}, {{x2 + nx, y2 + ny}, c, none}};
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the quad.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    fillMode(c.a);
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

const SdlVideo::TextTexture* SdlVideo::text(const std::string& s, int pixels, SDL_Color color, int wrapPx,
                                             const SDL_Color* ground) {
    const std::uint32_t rgba = (rgbKey(color) << 8) | color.a;
    // A ground's key ends in ff, so black gives 0x000000ff and cannot be mistaken for the 0 that
    // means no ground.
    const std::uint32_t under = ground ? (rgbKey(*ground) << 8) | 0xffu : 0;
    auto key = std::make_tuple(s, pixels, rgba, wrapPx, under);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture out;
        ++picturesMade_;
        if (TTF_Font* f = ttf_.font(pixels)) {
            // With a wrap width of 0 SDL_ttf breaks lines only at line feeds.
            const Uint32 wrap = static_cast<Uint32>(wrapPx);
            // on its ground the text is an opaque picture: copied, never blended
            SDL_Surface* surf = ground ? TTF_RenderUTF8_Shaded_Wrapped(f, s.c_str(), color, *ground, wrap)
                                       : TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), color, wrap);
            if (surf) {
                out.tex = SDL_CreateTextureFromSurface(r_, surf);
                out.w = surf->w;
                out.h = surf->h;
                SDL_FreeSurface(surf);
                if (out.tex) SDL_SetTextureBlendMode(out.tex, ground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            }
        }
        // Stored even when the font or the rendering failed, so the same text is not tried again
        // each frame while its entry lasts.
        it = texts_.emplace(std::move(key), out).first;
    }
    it->second.lastFrame = frames_;
    return it->second.tex ? &it->second : nullptr;
}

void SdlVideo::forgetOld() {
    auto release = [](auto& entry) {
        if (entry.tex) SDL_DestroyTexture(entry.tex);
    };
    // Each text costs 1, so more than 256 are trimmed towards 192. Boxes cost their pixels: six of
    // 960 by 640 fit the budget of 4194304, a seventh passes it. A failed box has no pixels and
    // counts as 1. Images and tiles are not trimmed.
    forgetOldest(texts_, kMaxTexts, frames_, [](const TextTexture&) { return 1LL; }, release);
    forgetOldest(boxes_, kMaxBoxPixels, frames_, [](const BoxTexture& b) { return std::max(1LL, 1LL * b.w * b.h); },
                 release);
}

const SdlVideo::BitmapFont* SdlVideo::bitmapFont(int id) {
    auto it = bitmapFonts_.find(id);
    if (it != bitmapFonts_.end()) return it->second.page ? &it->second : nullptr;
    // The entry exists before the file is read, so a font that fails leaves one with a null page.
    // Later calls then return null at once, without reading or logging again.
    BitmapFont& bf = bitmapFonts_[id];
    const std::string desc = "graphics/1x/font-" + std::to_string(id) + ".fnt";
    std::ifstream in(file(desc));
    if (!in) {
        Log::line("Missing font: " + file(desc) + " (drawn in DejaVu Sans)");
        return nullptr;
    }
    std::string line, pageFile;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a Windows line end, which would otherwise stick to
        // the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t sp = line.find(' ');
        const std::string tag = line.substr(0, sp);
        const auto f = fields(sp == std::string::npos ? std::string() : line.substr(sp + 1));
        if (tag == "common") {
            bf.lineHeight = intField(f, "lineHeight");
        } else if (tag == "page" && intField(f, "id") == 0) {
            auto p = f.find("file");
            if (p != f.end()) pageFile = p->second;
        } else if (tag == "char") {
            BitmapFont::Glyph g{intField(f, "x"),       intField(f, "y"),       intField(f, "width"),
                                intField(f, "height"),  intField(f, "xoffset"), intField(f, "yoffset"),
                                intField(f, "xadvance")};
            bf.glyphs[intField(f, "id")] = g;
        }
    }
    // The description names its page relative to its own folder, so the folder's part,
    // graphics/1x/, is put in front.
    const std::string dir = desc.substr(0, desc.rfind('/') + 1);
    SDL_Texture* page = pageFile.empty() ? nullptr : image(dir + pageFile);
    // Falls back on a page named after the font's id when the description names none or its file
    // does not load.
    if (!page) page = image("graphics/1x/font-" + std::to_string(id) + ".png");
    if (page && bf.glyphs.empty()) page = nullptr;  // a description without glyphs: use DejaVu
    bf.page = page;  // owned by the image cache
    return bf.page ? &bf : nullptr;
}

Rect SdlVideo::Measure::gameText(const DrawOp& op, float sx, float sy) const {
    const BitmapFont* bf = op.font >= 0 ? v_.bitmapFont(op.font) : nullptr;
    // Without a usable bitmap font the text is measured in the TrueType font, the same choice
    // drawText makes; a different one would make the layout disagree with the picture.
    if (!bf) return v_.ttf_.gameText(op, sx, sy);
    // the pen's path, as drawText moves it
    const double size = op.size > 0 ? op.size : 1;
    double widest = 0;
    const int lines = forEachGlyph(*bf, op.text, size, 0, 0, [&](const auto& g, double pen, double) {
        // The furthest pen on any line sets the width. The pen returns to the start at a line
        // feed, so the last line alone would not do.
        widest = std::max(widest, pen + g.advance * size);
    });
    // The height counts lines, not glyphs: two lines of height 12 at size 1.5 and scale 2 give 2 *
    // 12 * 1.5 * 2 = 72.
    return Rect{static_cast<float>(op.x * sx), static_cast<float>(op.y * sy), static_cast<float>(widest * sx),
                static_cast<float>(lines * bf->lineHeight * size * sy)};
}

void SdlVideo::drawText(const DrawOp& op) {
    if (op.text.empty()) return;
    SDL_Color c = colorOf(op.color, op.alpha);
    if (c.a == 0) return;
    const double size = op.size > 0 ? op.size : 1;
    if (const BitmapFont* bf = op.font >= 0 ? bitmapFont(op.font) : nullptr) {
        // The glyphs of a font share one page texture, so colour and alpha are set on it for each
        // text, multiplying the page's own pixels.
        SDL_SetTextureColorMod(bf->page, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(bf->page, c.a);
        forEachGlyph(*bf, op.text, size, op.x, op.y, [&](const auto& gl, double pen, double top) {
            SDL_Rect src{gl.x, gl.y, gl.w, gl.h};
            // Offsets shift the glyph from the pen in font units, so they are multiplied by the
            // size first and by the output's scale after.
            SDL_FRect dst{static_cast<float>((pen + gl.xoff * size) * sx_), static_cast<float>((top + gl.yoff * size) * sy_),
                          static_cast<float>(gl.w * size * sx_), static_cast<float>(gl.h * size * sy_)};
            SDL_RenderCopyF(r_, bf->page, &src, &dst);
        });
        return;
    }
    const int px = TtfMeasure::gameTextPx(op, sy_);
    // Rendered at full alpha and faded through the texture, so a text that fades keeps one cache
    // entry instead of making one for each step.
    const TextTexture* t = text(op.text, px, SDL_Color{c.r, c.g, c.b, 255}, 0);
    if (!t) return;
    // The letters are rendered for the vertical scale, and the width is stretched to match the
    // horizontal one: at scales 2 and 1 a texture 30 wide is drawn 60 wide.
    SDL_FRect dst{static_cast<float>(op.x * sx_), static_cast<float>(op.y * sy_), t->w * (sx_ / sy_),
                  static_cast<float>(t->h)};
    SDL_SetTextureAlphaMod(t->tex, c.a);
    SDL_RenderCopyF(r_, t->tex, nullptr, &dst);
}

}  // namespace mw
