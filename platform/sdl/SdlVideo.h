// Draws the engine's frames with SDL_Renderer: the 480x320 stage stretched over the output,
// width and height scaled separately. Images come from the assets folder; a missing one is
// a coloured box with its label in DejaVu Sans, and is logged once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Draw.h"

namespace mw {

class SdlVideo {
public:
    SdlVideo(SDL_Renderer* renderer, std::string dataDir, std::string fontPath, int stageW, int stageH);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    void drawFrame(const DrawList& frame);
    void drawLoading(int progress);

    static std::uint32_t placeholderColor(int seed);

private:
    struct BitmapFont {
        struct Glyph {
            int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0, advance = 0;
        };
        SDL_Texture* page = nullptr;
        int lineHeight = 0;
        std::map<int, Glyph> glyphs;
    };
    struct TextTexture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };

    void beginFrame();
    void drawImage(const DrawOp& op);
    void drawPlaceholder(const DrawOp& op, const SDL_FRect& box);
    void drawHint(const DrawOp& op);
    bool placeholderDrawn_ = false;  // this frame shows placeholder art
    void fillMode(Uint8 alpha);
    void drawRect(const DrawOp& op);
    void drawLine(const DrawOp& op);
    void drawText(const DrawOp& op);
    void drawLabel(const std::string& text, const SDL_FRect& box, bool centred, SDL_Color color);
    SDL_Texture* image(const std::string& path, int* w = nullptr, int* h = nullptr);
    TTF_Font* font(int pixels);
    const TextTexture* text(const std::string& s, int pixels, SDL_Color color, int wrapPx);
    const BitmapFont* bitmapFont(int id);
    std::string file(const std::string& path) const;

    SDL_Renderer* r_;
    std::string dataDir_, fontPath_;
    int stageW_, stageH_;
    float sx_ = 1, sy_ = 1;  // output pixels per stage pixel
    std::map<std::string, SDL_Texture*> images_;  // null: missing, already logged
    std::map<int, TTF_Font*> fonts_;
    bool fontMissing_ = false;
    std::map<std::tuple<std::string, int, std::uint32_t, int>, TextTexture> texts_;
    std::map<int, BitmapFont> bitmapFonts_;  // an entry without a page: not available
};

}  // namespace mw
