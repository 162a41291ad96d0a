#include "platform/sdl/KeyHint.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/TtfMeasure.h"

namespace mw {
namespace {

constexpr double kTextStagePx = 10;  // the text's height in stage pixels
constexpr double kMarginStagePx = 3;
const SDL_Color kInk{255, 255, 255, 255};
const SDL_Color kPlate{24, 24, 32, 255};

}  // namespace

KeyHint::KeyHint(SDL_Renderer* renderer, const TtfMeasure& fonts, int stageHeight)
    : r_(renderer), fonts_(fonts), stageH_(std::max(1, stageHeight)) {}

KeyHint::~KeyHint() {
    if (tex_) SDL_DestroyTexture(tex_);
}

void KeyHint::make(int outputH) {
    if (madeFor_ == outputH) return;
    madeFor_ = outputH;
    if (tex_) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    w_ = h_ = 0;
    const double scale = static_cast<double>(outputH) / stageH_;
    TTF_Font* font = fonts_.font(std::max(6, static_cast<int>(kTextStagePx * scale)));  // kept by the measure
    if (!font) return;  // the labels' font is missing: that is logged once, by the measure
    // the text on an opaque plate with a margin all round: one copy a frame, never a blend
    if (SDL_Surface* text = TTF_RenderUTF8_Shaded(font, kText, kInk, kPlate)) {
        const int pad = std::max(2, static_cast<int>(kMarginStagePx * scale));
        if (SDL_Surface* plate = SDL_CreateRGBSurfaceWithFormat(0, text->w + 2 * pad, text->h + pad, 32,
                                                                SDL_PIXELFORMAT_RGBA8888)) {
            SDL_FillRect(plate, nullptr, SDL_MapRGB(plate->format, kPlate.r, kPlate.g, kPlate.b));
            SDL_Rect at{pad, pad / 2, text->w, text->h};
            SDL_BlitSurface(text, nullptr, plate, &at);
            tex_ = SDL_CreateTextureFromSurface(r_, plate);
            w_ = plate->w;
            h_ = plate->h;
            SDL_FreeSurface(plate);
        }
        SDL_FreeSurface(text);
    }
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
}

SDL_Rect KeyHint::box(int outputW, int outputH) {
    make(outputH);
    if (!tex_) return {0, 0, 0, 0};
    return {outputW - w_, outputH - h_, w_, h_};
}

void KeyHint::draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    const SDL_Rect at = box(w, h);
    if (tex_) SDL_RenderCopy(r_, tex_, nullptr, &at);
}

}  // namespace mw
