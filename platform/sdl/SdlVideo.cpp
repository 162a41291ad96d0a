#include "platform/sdl/SdlVideo.h"

#include <SDL_image.h>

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
constexpr float kLabelPx = 10.f;  // placeholder labels, in stage pixels
constexpr float kTextPx = 12.f;   // the default font's size, in stage pixels
constexpr size_t kMaxTexts = 256;  // kept: the most recently drawn
constexpr long long kMaxBoxPixels = 4 << 20;  // drawn boxes kept, in pixels (4 bytes each)
constexpr int kTilePx = 512;       // a solid tile's side
constexpr size_t kMaxTiles = 8;    // colours with a tile of their own (fades, hints: a few)
constexpr int kTiledPixels = 64 * 64;  // smaller blended fills are SDL's own
constexpr SDL_Color kHintInk{255, 255, 255, 220};
constexpr size_t kImageReaders = 4;  // threads decoding a scene's images as it loads

Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
double unit(double a) { return std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 0.0; }

SDL_Color colorOf(std::uint32_t rgba, double alpha) {
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                     byte(((rgba & 0xff) / 255.0) * unit(alpha))};
}

// "key=value key2="quoted value"" into a map
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1, end;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            end = line.find('"', v + 1);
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
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    int cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

// The rectangle SDL fills for a float one: corners cut towards zero, at least a pixel. Edges
// beyond 2^24 pixels are pulled in to there, so no coordinate overflows an int.
SDL_Rect filledRect(const SDL_FRect& f) {
    constexpr float kFar = 1 << 24;
    if (std::fabs(f.x) < kFar && std::fabs(f.y) < kFar && std::fabs(f.w) < kFar && std::fabs(f.h) < kFar)
        return SDL_Rect{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
                        std::max(static_cast<int>(f.h), 1)};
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

std::uint32_t rgbKey(SDL_Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// Past its budget a cache lets go of what was drawn longest ago, down to three quarters of
// it; what the current frame drew always stays, so a frame never prepares again what the one
// before it showed. `cost` is an entry's share of the budget.
template <class Map, class Cost, class Release>
void forgetOldest(Map& cache, long long budget, long long frame, Cost cost, Release release) {
    long long total = 0;
    for (const auto& [k, v] : cache) total += cost(v);
    if (total <= budget) return;
    std::vector<std::pair<long long, long long>> ages;  // last frame, cost
    for (const auto& [k, v] : cache) ages.emplace_back(v.lastFrame, cost(v));
    std::sort(ages.begin(), ages.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    long long kept = 0, oldest = frame;
    for (const auto& [age, c] : ages) {
        if (age < frame && kept + c > budget * 3 / 4) break;
        kept += c;
        oldest = age;
    }
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.lastFrame < oldest) {
            release(it->second);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

std::uint32_t SdlVideo::placeholderColor(int seed) {
    // a full avalanche, so neighbouring ids get unrelated hues
    std::uint32_t h = static_cast<std::uint32_t>(seed) + 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    const double hue = (h % 360u) / 60.0, s = 0.5, v = 0.78;
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return (std::uint32_t{byte(r + m)} << 24) | (std::uint32_t{byte(g + m)} << 16) | (std::uint32_t{byte(b + m)} << 8) |
           0xffu;
}

SdlVideo::SdlVideo(SDL_Renderer* renderer, std::string dataDir, std::string fontPath, int stageW, int stageH)
    : r_(renderer), dataDir_(std::move(dataDir)), fontPath_(std::move(fontPath)), stageW_(stageW), stageH_(stageH) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlVideo::~SdlVideo() {
    for (auto& [k, t] : images_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : tiles_) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : boxes_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

std::string SdlVideo::file(const std::string& path) const { return assetFile(dataDir_, path); }

void SdlVideo::measure() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    sx_ = static_cast<float>(w) / static_cast<float>(stageW_);
    sy_ = static_cast<float>(h) / static_cast<float>(stageH_);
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
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
}

void SdlVideo::drawFrame(const DrawList& frame) {
    beginFrame();
    ++frames_;
    placeholderDrawn_ = false;
    for (const DrawOp& op : frame) {
        switch (op.kind) {
            case DrawOp::Kind::Image: drawImage(op); break;
            case DrawOp::Kind::Rect: drawRect(op); break;
            case DrawOp::Kind::Line: drawLine(op); break;
            case DrawOp::Kind::Text: drawText(op); break;
            case DrawOp::Kind::Hint: drawHint(op); break;
        }
    }
    forgetOld();
}

void SdlVideo::prepare(const DrawList& pictures) {
    readImages(pictures);
    measure();
    if (outputW_ <= 0 || outputH_ <= 0) return;  // nothing to draw on: the first frame does it
    for (const DrawOp& op : pictures) {
        switch (op.kind) {
            case DrawOp::Kind::Image: {
                int tw = 0, th = 0;
                SDL_FRect box;
                if (op.path.empty() || !image(op.path, &tw, &th)) {
                    if (imageBox(op, 0, 0, box)) preparePlaceholder(op, box);
                }
                break;
            }
            case DrawOp::Kind::Hint: {
                SDL_FRect box;
                if (hintBox(op, box)) labelTexture(op.label, box, kHintInk);
                break;
            }
            case DrawOp::Kind::Text:
                if (op.font >= 0) bitmapFont(op.font);
                break;
            default: break;
        }
    }
}

bool SdlVideo::hintBox(const DrawOp& op, SDL_FRect& box) const {
    box = SDL_FRect{static_cast<float>(op.x * sx_), static_cast<float>(op.y * sy_), static_cast<float>(op.w * sx_),
                    static_cast<float>(op.h * sy_)};
    return box.w > 0 && box.h > 0 && std::isfinite(box.x) && std::isfinite(box.y);
}

// A tap region outlined with its label, so placeholder scenes show where to tap.
void SdlVideo::drawHint(const DrawOp& op) {
    if (!placeholderDrawn_) return;  // the real art shows it
    SDL_FRect box;
    if (!hintBox(op, box)) return;
    fill(box, SDL_Color{255, 255, 255, 40});
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 255, 255, 255, 160);
    SDL_RenderDrawRectF(r_, &box);
    drawLabel(op.label, box, true, kHintInk);
}

namespace {
// the bar's frame in stage pixels
constexpr float kBarX = 0.25f, kBarY = 0.62f, kBarW = 0.5f, kBarH = 8.f;
}  // namespace

SdlVideo::LoadingBar SdlVideo::loadingBar(int progress) const {
    LoadingBar bar;
    SDL_GetRendererOutputSize(r_, &bar.outputW, &bar.outputH);
    const float barW = stageW_ * kBarW * (static_cast<float>(bar.outputW) / static_cast<float>(stageW_));
    bar.filled = static_cast<int>(barW * (std::clamp(progress, 0, 100) / 100.0f));
    return bar;
}

void SdlVideo::drawLoading(const LoadingBar& bar) {
    beginFrame();
    ++frames_;
    SDL_FRect frame{stageW_ * kBarX * sx_, stageH_ * kBarY * sy_, stageW_ * kBarW * sx_, kBarH * sy_};
    fill(frame, SDL_Color{90, 90, 90, 255});
    if (bar.filled > 0) fill(SDL_FRect{frame.x, frame.y, static_cast<float>(bar.filled), frame.h}, SDL_Color{230, 230, 230, 255});
    SDL_FRect label{frame.x, frame.y - 18 * sy_, frame.w, 16 * sy_};
    drawLabel("Loading", label, true, SDL_Color{230, 230, 230, 255});
}

SDL_Texture* SdlVideo::image(const std::string& path, int* w, int* h) {
    auto it = images_.find(path);
    if (it == images_.end()) it = keepImage(path, IMG_Load(file(path).c_str()));
    if (it->second && (w || h)) SDL_QueryTexture(it->second, nullptr, nullptr, w, h);
    return it->second;
}

// The texture of a file's pixels (null: missing, logged now, once).
std::map<std::string, SDL_Texture*>::iterator SdlVideo::keepImage(const std::string& path, SDL_Surface* pixels) {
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
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<SDL_Surface*> pixels(paths.size(), nullptr);
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i; (i = next++) < paths.size();) pixels[i] = IMG_Load(file(paths[i]).c_str());
    };
    std::vector<std::thread> helpers;
    const size_t threads = std::min<size_t>(kImageReaders, paths.size());
    for (size_t k = 1; k < threads; ++k)
        helpers.emplace_back([&] {
            decode();
            SDL_TLSCleanup();  // SDL's own per-thread state (the error text of a missing file)
        });
    decode();
    for (auto& t : helpers) t.join();
    for (size_t i = 0; i < paths.size(); ++i) keepImage(paths[i], pixels[i]);
}

// Where an image goes in output pixels: scaled about its centre; false when nowhere.
bool SdlVideo::imageBox(const DrawOp& op, int tw, int th, SDL_FRect& box) const {
    const double w = op.w > 0 ? op.w : tw, h = op.h > 0 ? op.h : th;
    const double dw = w * std::fabs(op.scaleX), dh = h * std::fabs(op.scaleY);
    const double cx = op.x + w / 2, cy = op.y + h / 2;
    box = SDL_FRect{static_cast<float>((cx - dw / 2) * sx_), static_cast<float>((cy - dh / 2) * sy_),
                    static_cast<float>(dw * sx_), static_cast<float>(dh * sy_)};
    return box.w > 0 && box.h > 0 && std::isfinite(box.x) && std::isfinite(box.y);
}

void SdlVideo::drawImage(const DrawOp& op) {
    int tw = 0, th = 0;
    SDL_Texture* t = op.path.empty() ? nullptr : image(op.path, &tw, &th);
    SDL_FRect box;
    if (!imageBox(op, tw, th, box)) return;
    if (!t) {
        drawPlaceholder(op, box);
        return;
    }
    const int flip = (op.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (op.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureAlphaMod(t, byte(unit(op.alpha)));
    SDL_RenderCopyExF(r_, t, nullptr, &box, op.angle * 180.0 / kPi, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SdlVideo::isBackdrop(const SDL_FRect& box) const {
    return box.w >= 0.9f * stageW_ * sx_ && box.h >= 0.9f * stageH_ * sy_;
}

SDL_Color SdlVideo::inkOn(SDL_Color c) {
    const double lum = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    return lum > 140 ? SDL_Color{20, 20, 20, c.a} : SDL_Color{250, 250, 250, c.a};
}

void SdlVideo::drawPlaceholder(const DrawOp& op, const SDL_FRect& box) {
    placeholderDrawn_ = true;
    const SDL_Color c = colorOf(placeholderColor(op.colorSeed), op.alpha);
    if (c.a == 0) return;
    // a backdrop's label goes in its corner, out of the way of the actors in front of it
    const bool centred = !isBackdrop(box);
    // the software renderer copies a drawn box faster than it draws one; a GPU draws it as fast
    if (const BoxTexture* t = software_ && c.a == 255 ? boxTexture(box, c, op.label, centred) : nullptr) {
        const SDL_Rect at = filledRect(box);
        const SDL_Rect dst{at.x, at.y, t->w, t->h};
        SDL_RenderCopy(r_, t->tex, nullptr, &dst);
        return;
    }
    paintPlaceholder(box, c, op.label, centred);
}

// What drawPlaceholder would make for the box, made now: the drawn box, or its label.
void SdlVideo::preparePlaceholder(const DrawOp& op, const SDL_FRect& box) {
    const SDL_Color c = colorOf(placeholderColor(op.colorSeed), op.alpha);
    if (c.a == 0) return;
    if (software_ && c.a == 255 && boxTexture(box, c, op.label, !isBackdrop(box))) return;
    if (!op.label.empty()) labelTexture(op.label, box, inkOn(c), c.a == 255 ? &c : nullptr);
}

void SdlVideo::paintPlaceholder(const SDL_FRect& box, SDL_Color c, const std::string& label, bool centred) {
    fill(box, c);
    if (!label.empty()) drawLabel(label, box, centred, inkOn(c), c.a == 255 ? &c : nullptr);
    fillMode(c.a);
    SDL_SetRenderDrawColor(r_, c.r / 2, c.g / 2, c.b / 2, c.a);
    SDL_RenderDrawRectF(r_, &box);
}

// An opaque box drawn once into a texture of its own, for a plain copy from then on.
const SdlVideo::BoxTexture* SdlVideo::boxTexture(const SDL_FRect& box, SDL_Color c, const std::string& label,
                                                 bool centred) {
    const SDL_Rect area = filledRect(box);
    if (static_cast<long long>(area.w) * area.h > std::max(outputW_, 1) * 4LL * std::max(outputH_, 1))
        return nullptr;  // far larger than the screen: drawn as it is, clipped
    BoxKey key{label, box.w, box.h, rgbKey(c), centred};
    auto it = boxes_.find(key);
    if (it == boxes_.end()) {
        BoxTexture out;
        ++picturesMade_;
        out.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
        if (out.tex) {
            out.w = area.w;
            out.h = area.h;
            SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_NONE);
            SDL_Texture* screen = SDL_GetRenderTarget(r_);
            if (SDL_SetRenderTarget(r_, out.tex) == 0) {
                paintPlaceholder(SDL_FRect{0, 0, box.w, box.h}, c, label, centred);
                SDL_SetRenderTarget(r_, screen);
            } else {
                SDL_DestroyTexture(out.tex);
                out.tex = nullptr;
            }
        }
        it = boxes_.emplace(std::move(key), out).first;
    }
    it->second.lastFrame = frames_;
    return it->second.tex ? &it->second : nullptr;
}

// A box's label: sized to the box, wrapped to its width.
const SdlVideo::TextTexture* SdlVideo::labelTexture(const std::string& s, const SDL_FRect& box, SDL_Color color,
                                                    const SDL_Color* ground) {
    const float boxStageH = box.h / sy_;
    const float px = std::max(6.f, std::min(kLabelPx, boxStageH * 0.8f)) * sy_;
    const int wrap = std::max(8, static_cast<int>((box.w - 4) / (sx_ / sy_)));
    return text(s, static_cast<int>(std::lround(px)), SDL_Color{color.r, color.g, color.b, 255}, wrap, ground);
}

void SdlVideo::drawLabel(const std::string& s, const SDL_FRect& box, bool centred, SDL_Color color,
                         const SDL_Color* ground) {
    const TextTexture* t = labelTexture(s, box, color, ground);
    if (!t) return;
    const float ratio = sx_ / sy_;  // text stretches with the stage
    const float w = t->w * ratio, h = static_cast<float>(t->h);
    SDL_FRect dst = centred ? SDL_FRect{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h}
                            : SDL_FRect{box.x + 4 * sx_, box.y + box.h - h - 3 * sy_, w, h};  // bottom left: the score sits top left
    if (dst.y < box.y) dst.y = box.y;  // a label taller than its box shows its first lines
    SDL_Rect clip{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                  static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
    SDL_RenderSetClipRect(r_, &clip);
    SDL_SetTextureAlphaMod(t->tex, color.a);
    SDL_RenderCopyF(r_, t->tex, nullptr, &dst);
    SDL_RenderSetClipRect(r_, nullptr);
}

void SdlVideo::fillMode(Uint8 alpha) {
    // opaque fills skip blending: much cheaper on the software renderer
    SDL_SetRenderDrawBlendMode(r_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlVideo::fill(const SDL_FRect& box, SDL_Color c) {
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.w) || !std::isfinite(box.h)) return;
    fillMode(c.a);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    if (!software_) {
        SDL_RenderFillRectF(r_, &box);
        return;
    }
    // the pixels SDL would fill, on the screen
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    const SDL_Rect output{0, 0, ow, oh}, area = filledRect(box);
    SDL_Rect part;
    if (!SDL_IntersectRect(&area, &output, &part)) return;
    SDL_Texture* t = c.a == 255 || part.w * part.h < kTiledPixels ? nullptr : tile(c);
    if (!t) {
        SDL_RenderFillRect(r_, &part);
        return;
    }
    SDL_SetTextureAlphaMod(t, c.a);
    for (int y = part.y; y < part.y + part.h; y += kTilePx) {
        for (int x = part.x; x < part.x + part.w; x += kTilePx) {
            const SDL_Rect src{0, 0, std::min(kTilePx, part.x + part.w - x), std::min(kTilePx, part.y + part.h - y)};
            const SDL_Rect dst{x, y, src.w, src.h};
            SDL_RenderCopy(r_, t, &src, &dst);
        }
    }
}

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
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    const SDL_Color c = colorOf(op.color, op.alpha);
    if (c.a == 0 || w == 0 || h == 0) return;
    SDL_FRect box{static_cast<float>(x * sx_), static_cast<float>(y * sy_), static_cast<float>(w * sx_),
                  static_cast<float>(h * sy_)};
    fill(box, c);
}

void SdlVideo::drawLine(const DrawOp& op) {
    const SDL_Color c = colorOf(op.color, op.alpha);
    if (c.a == 0) return;
    const float x1 = static_cast<float>(op.x * sx_), y1 = static_cast<float>(op.y * sy_);
    const float x2 = static_cast<float>(op.w * sx_), y2 = static_cast<float>(op.h * sy_);
    const float t = std::max(1.f, static_cast<float>(op.size) * (sx_ + sy_) / 2);
    float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(len)) return;
    if (len < 1e-4f) dx = 1, dy = 0;
    else dx /= len, dy /= len;
    const float nx = -dy * t / 2, ny = dx * t / 2;
    const SDL_FPoint none{0, 0};
    const SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, c, none}, {{x1 - nx, y1 - ny}, c, none},
                             {{x2 - nx, y2 - ny}, c, none}, {{x2 + nx, y2 + ny}, c, none}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    fillMode(c.a);
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

TTF_Font* SdlVideo::font(int pixels) {
    pixels = std::clamp(pixels, 4, 256);
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = fontMissing_ ? nullptr : TTF_OpenFont(fontPath_.c_str(), pixels);
    if (!f && !fontMissing_) {
        Log::line("Missing font: " + fontPath_ + " (labels and text are not drawn)");
        fontMissing_ = true;
    }
    fonts_[pixels] = f;
    return f;
}

const SdlVideo::TextTexture* SdlVideo::text(const std::string& s, int pixels, SDL_Color color, int wrapPx,
                                             const SDL_Color* ground) {
    const std::uint32_t rgba = (rgbKey(color) << 8) | color.a;
    const std::uint32_t under = ground ? (rgbKey(*ground) << 8) | 0xffu : 0;
    auto key = std::make_tuple(s, pixels, rgba, wrapPx, under);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture out;
        ++picturesMade_;
        if (TTF_Font* f = font(pixels)) {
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
        it = texts_.emplace(std::move(key), out).first;
    }
    it->second.lastFrame = frames_;
    return it->second.tex ? &it->second : nullptr;
}

void SdlVideo::forgetOld() {
    auto release = [](auto& entry) {
        if (entry.tex) SDL_DestroyTexture(entry.tex);
    };
    forgetOldest(texts_, kMaxTexts, frames_, [](const TextTexture&) { return 1LL; }, release);
    forgetOldest(boxes_, kMaxBoxPixels, frames_, [](const BoxTexture& b) { return std::max(1LL, 1LL * b.w * b.h); },
                 release);
}

const SdlVideo::BitmapFont* SdlVideo::bitmapFont(int id) {
    auto it = bitmapFonts_.find(id);
    if (it != bitmapFonts_.end()) return it->second.page ? &it->second : nullptr;
    BitmapFont& bf = bitmapFonts_[id];
    const std::string desc = "graphics/1x/font-" + std::to_string(id) + ".fnt";
    std::ifstream in(file(desc));
    if (!in) {
        Log::line("Missing font: " + file(desc) + " (drawn in DejaVu Sans)");
        return nullptr;
    }
    std::string line, pageFile;
    while (std::getline(in, line)) {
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
    const std::string dir = desc.substr(0, desc.rfind('/') + 1);
    SDL_Texture* page = pageFile.empty() ? nullptr : image(dir + pageFile);
    if (!page) page = image("graphics/1x/font-" + std::to_string(id) + ".png");
    if (page && bf.glyphs.empty()) page = nullptr;  // a description without glyphs: use DejaVu
    bf.page = page;  // owned by the image cache
    return bf.page ? &bf : nullptr;
}

void SdlVideo::drawText(const DrawOp& op) {
    if (op.text.empty()) return;
    SDL_Color c = colorOf(op.color, op.alpha);
    if (c.a == 0) return;
    const double size = op.size > 0 ? op.size : 1;
    if (const BitmapFont* bf = op.font >= 0 ? bitmapFont(op.font) : nullptr) {
        SDL_SetTextureColorMod(bf->page, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(bf->page, c.a);
        double pen = op.x, top = op.y;
        for (size_t i = 0; i < op.text.size();) {
            const int cp = nextCodePoint(op.text, i);
            if (cp == '\n') {
                pen = op.x;
                top += bf->lineHeight * size;
                continue;
            }
            auto g = bf->glyphs.find(cp);
            if (g == bf->glyphs.end()) g = bf->glyphs.find('?');
            if (g == bf->glyphs.end()) continue;
            const auto& gl = g->second;
            SDL_Rect src{gl.x, gl.y, gl.w, gl.h};
            SDL_FRect dst{static_cast<float>((pen + gl.xoff * size) * sx_), static_cast<float>((top + gl.yoff * size) * sy_),
                          static_cast<float>(gl.w * size * sx_), static_cast<float>(gl.h * size * sy_)};
            SDL_RenderCopyF(r_, bf->page, &src, &dst);
            pen += gl.advance * size;
        }
        return;
    }
    const int px = static_cast<int>(std::lround(kTextPx * size * sy_));
    const TextTexture* t = text(op.text, px, SDL_Color{c.r, c.g, c.b, 255}, 0);
    if (!t) return;
    SDL_FRect dst{static_cast<float>(op.x * sx_), static_cast<float>(op.y * sy_), t->w * (sx_ / sy_),
                  static_cast<float>(t->h)};
    SDL_SetTextureAlphaMod(t->tex, c.a);
    SDL_RenderCopyF(r_, t->tex, nullptr, &dst);
}

}  // namespace mw
