// The line the window shows while the running scene steers by tilt on a machine without an
// accelerometer: the keys that stand in for it. It is the window's own, not the game's: drawn
// over the picture at the bottom right, on an opaque plate of its own, below the captions
// the game shows at the top and clear of the scene's label at the bottom left. It draws in
// the labels' font, from their measure, which must outlive it.
#pragma once

#include <SDL.h>

namespace mw {

class TtfMeasure;

class KeyHint {
public:
    static constexpr const char* kText = "Steer with the arrow keys or I, J, K, L";

    KeyHint(SDL_Renderer* renderer, const TtfMeasure& fonts, int stageHeight);
    ~KeyHint();
    KeyHint(const KeyHint&) = delete;
    KeyHint& operator=(const KeyHint&) = delete;

    // Draws the line over whatever the renderer holds, sized with the stage.
    void draw();
    // Where draw puts it for an output of w by h pixels (empty without a font).
    SDL_Rect box(int outputW, int outputH);

private:
    void make(int outputH);  // the plate and its text for this output height
    SDL_Renderer* r_;
    const TtfMeasure& fonts_;
    int stageH_;
    SDL_Texture* tex_ = nullptr;
    int w_ = 0, h_ = 0;
    int madeFor_ = -1;  // the output height tex_ was made for
};

}  // namespace mw
