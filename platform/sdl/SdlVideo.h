// Draws the engine's frames with SDL_Renderer: the 480x320 stage stretched over the output,
// width and height scaled separately. Images come from the assets folder; a missing one is
// a coloured box with its label in DejaVu Sans, and is logged once.
//
// Drawing is kept cheap for the software renderer: there an opaque placeholder box with its
// label and outline is drawn once into a texture of its own and then copied whole, and large
// blended fills (fades, hints) are copies of a solid tile with one alpha for all of it, which
// SDL blits twice as fast as it blends a filled rectangle. Labels on an opaque box are drawn
// on its colour, to be copied rather than blended.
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

    static std::uint32_t placeholderColor(int seed);
    // How many text and box pictures have been prepared so far (each is then kept and reused).
    long long picturesMade() const { return picturesMade_; }
    // How many image files have been read so far (each once, found or not).
    long long imagesRead() const { return imagesRead_; }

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
    // An opaque placeholder box, drawn: its label, size in output pixels, colour and whether
    // the label is centred.
    using BoxKey = std::tuple<std::string, float, float, std::uint32_t, bool>;
    struct BoxTexture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        long long lastFrame = 0;
    };
    // A text's texture: its colour and size, wrapped at wrapPx (0: one line), on a
    // transparent background or, when `ground` is given, on that opaque colour.
    using TextKey = std::tuple<std::string, int, std::uint32_t, int, std::uint32_t>;

    void measure();  // the output's size and scale
    void beginFrame();
    bool imageBox(const DrawOp& op, int tw, int th, SDL_FRect& box) const;
    bool hintBox(const DrawOp& op, SDL_FRect& box) const;
    bool isBackdrop(const SDL_FRect& box) const;
    static SDL_Color inkOn(SDL_Color c);
    void drawImage(const DrawOp& op);
    void drawPlaceholder(const DrawOp& op, const SDL_FRect& box);
    void preparePlaceholder(const DrawOp& op, const SDL_FRect& box);
    void paintPlaceholder(const SDL_FRect& box, SDL_Color c, const std::string& label, bool centred);
    const BoxTexture* boxTexture(const SDL_FRect& box, SDL_Color c, const std::string& label, bool centred);
    void drawHint(const DrawOp& op);
    bool placeholderDrawn_ = false;  // this frame shows placeholder art
    void fillMode(Uint8 alpha);
    // A filled rectangle in output pixels, blended unless the colour is opaque; `tile` gives
    // the solid tile of a colour for large blended fills on the software renderer (null once
    // a few colours have one).
    void fill(const SDL_FRect& box, SDL_Color c);
    SDL_Texture* tile(SDL_Color c);
    void drawRect(const DrawOp& op);
    void drawLine(const DrawOp& op);
    void drawText(const DrawOp& op);
    // `ground`: the opaque colour under the whole box, so the label can be copied, not blended.
    void drawLabel(const std::string& text, const SDL_FRect& box, bool centred, SDL_Color color,
                   const SDL_Color* ground = nullptr);
    const TextTexture* labelTexture(const std::string& text, const SDL_FRect& box, SDL_Color color,
                                    const SDL_Color* ground = nullptr);
    SDL_Texture* image(const std::string& path, int* w = nullptr, int* h = nullptr);
    std::map<std::string, SDL_Texture*>::iterator keepImage(const std::string& path, SDL_Surface* pixels);
    void readImages(const DrawList& pictures);
    TTF_Font* font(int pixels);
    const TextTexture* text(const std::string& s, int pixels, SDL_Color color, int wrapPx,
                            const SDL_Color* ground = nullptr);
    void forgetOld();
    const BitmapFont* bitmapFont(int id);
    std::string file(const std::string& path) const;

    SDL_Renderer* r_;
    std::string dataDir_, fontPath_;
    int stageW_, stageH_;
    float sx_ = 1, sy_ = 1;  // output pixels per stage pixel
    std::map<std::string, SDL_Texture*> images_;  // null: missing, already logged
    std::map<int, TTF_Font*> fonts_;
    bool fontMissing_ = false;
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
