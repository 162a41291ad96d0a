// Draws the engine's frames with SDL_Renderer: the 480x320 stage stretched over the output,
// width and height scaled separately. Images come from the assets folder; a missing one is
// a coloured box with its label in DejaVu Sans, and is logged once. Where the labels, the
// names of the tap spots and the game's words go, and the boxes' colours, is the
// placeholder layout's call (PlaceholderLayout); a frame is laid out again only when it changed.
//
// Drawing is kept cheap for the software renderer: there an opaque placeholder box with its
// outline is drawn once into a texture of its own and then copied whole, and large blended
// fills (fades, hints) are copies of a solid tile with one alpha for all of it, which SDL
// blits twice as fast as it blends a filled rectangle. Each line of text is a texture of its
// own, kept; lines on an opaque ground are drawn on its colour, to be copied rather than blended.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "engine/Draw.h"
#include "platform/sdl/PlaceholderLayout.h"
#include "platform/sdl/TtfMeasure.h"

namespace mw {

class SdlVideo {
public:
    SdlVideo(SDL_Renderer* renderer, std::string dataDir, std::string fontPath, int stageW, int stageH);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    void drawFrame(const DrawList& frame);
    // Makes now what drawing `pictures` would make on its first frame (images read, the
    // placeholders' boxes and labels drawn), drawing nothing on the screen.
    void prepare(const DrawList& pictures);

    // The loading bar's picture: everything in it but the filled width is fixed.
    struct LoadingBar {
        int outputW = 0, outputH = 0, filled = 0;  // output pixels
        bool operator==(const LoadingBar&) const = default;
    };
    LoadingBar loadingBar(int progress) const;
    void drawLoading(const LoadingBar& bar);

    // The box of a missing piece's picture (0xRRGGBBAA).
    static std::uint32_t placeholderColor(int seed);
    // How many text and box pictures have been prepared so far (each is then kept and reused).
    long long picturesMade() const { return picturesMade_; }
    // How many image files have been read so far (each once, found or not).
    long long imagesRead() const { return imagesRead_; }
    // The labels' fonts, with SDL_ttf started for as long as the video lives.
    const TtfMeasure& fonts() const { return ttf_; }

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
        long long lastFrame = 0;  // the frame that last drew it
    };
    // An opaque placeholder box, drawn: its size in output pixels, fill, and outline colour
    // (0xRRGGBB) with its width in the low byte.
    using BoxKey = std::tuple<float, float, std::uint32_t, std::uint32_t>;
    struct BoxTexture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        long long lastFrame = 0;
    };
    // A text's texture: its colour and size, wrapped at wrapPx (0: one line), on a
    // transparent background or, when `ground` is given, on that opaque colour.
    using TextKey = std::tuple<std::string, int, std::uint32_t, int, std::uint32_t>;
    // The layout's sizes of text, with the game's own bitmap fonts where it has them.
    class Measure : public FrameMeasure {
    public:
        explicit Measure(SdlVideo& v) : v_(v) {}
        int width(const std::string& text, int px) const override { return v_.ttf_.width(text, px); }
        int lineHeight(int px) const override { return v_.ttf_.lineHeight(px); }
        Rect gameText(const DrawOp& op, float sx, float sy) const override;

    private:
        SdlVideo& v_;
    };

    void measure();  // the output's size and scale
    void beginFrame();
    LayoutSpace space() const;
    bool missing(const DrawOp& op);
    const FrameLayout& layoutOf(const DrawList& frame);
    bool imageBox(const DrawOp& op, int tw, int th, SDL_FRect& box) const;
    void drawOp(const DrawOp& op, const BoxLook& look);
    void drawImage(const DrawOp& op, const BoxLook& look);
    void drawPlaceholder(const BoxLook& look, double alpha);
    void paintBox(const SDL_FRect& box, SDL_Color fill, SDL_Color edge, int edgeWidth);
    const BoxTexture* boxTexture(const SDL_FRect& box, SDL_Color fill, SDL_Color edge, int edgeWidth);
    void drawHint(const BoxLook& look);
    void drawTexts(const FrameLayout& layout, const DrawList& frame);
    void drawLaid(const LaidText& t, double alpha);
    // Lays out `mini` (the picture `which` alone) and makes what its box and texts need.
    void prepareAlone(const DrawList& mini, size_t which);
    void fillMode(Uint8 alpha);
    // A filled rectangle in output pixels, blended unless the colour is opaque; `tile` gives
    // the solid tile of a colour for large blended fills on the software renderer (null once
    // a few colours have one).
    void fill(const SDL_FRect& box, SDL_Color c);
    SDL_Texture* tile(SDL_Color c);
    void drawRect(const DrawOp& op);
    void drawLine(const DrawOp& op);
    void drawText(const DrawOp& op);
    SDL_Texture* image(const std::string& path, int* w = nullptr, int* h = nullptr);
    std::map<std::string, SDL_Texture*>::iterator keepImage(const std::string& path, SDL_Surface* pixels);
    void readImages(const DrawList& pictures);
    const TextTexture* text(const std::string& s, int pixels, SDL_Color color, int wrapPx,
                            const SDL_Color* ground = nullptr);
    void forgetOld();
    const BitmapFont* bitmapFont(int id);
    std::string file(const std::string& path) const;

    SDL_Renderer* r_;
    std::string dataDir_;
    int stageW_, stageH_;
    float sx_ = 1, sy_ = 1;  // output pixels per stage pixel
    std::map<std::string, SDL_Texture*> images_;  // null: missing, already logged
    TtfMeasure ttf_;
    Measure measure_{*this};
    // the last frame laid out, for the output size it was laid out at
    DrawList laidFrame_;
    LayoutSpace laidSpace_{0, 0, 0, 0};
    FrameLayout layout_;
    std::map<TextKey, TextTexture> texts_;
    std::map<BoxKey, BoxTexture> boxes_;
    int outputW_ = 0, outputH_ = 0;                 // the size the boxes were drawn for
    long long frames_ = 0;                          // frames drawn, for the texts' ages
    long long picturesMade_ = 0;
    long long imagesRead_ = 0;
    bool software_ = false;                         // the software renderer: fills are tile copies
    std::map<std::uint32_t, SDL_Texture*> tiles_;   // solid tiles by colour (0xRRGGBB)
    std::map<int, BitmapFont> bitmapFonts_;  // an entry without a page: not available
};

}  // namespace mw
