// Drawing on the software renderer: fades and see-through boxes blend as they should, and
// text and box pictures are prepared once and reused, never made again for a frame that
// shows what the one before it showed.
#include "platform/sdl/SdlVideo.h"

#include "engine/Log.h"
#include "platform/sdl/PlaceholderPalette.h"
#include "tests/sdl/ArtFiles.h"
#include "tests/sdl/SdlFixture.h"

namespace mw {
namespace {

using SdlDrawing = SdlScreen;

std::uint32_t scaled(std::uint32_t rgb, double k) {
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= static_cast<std::uint32_t>(std::lround(((rgb >> shift) & 0xff) * k)) << shift;
    return out;
}

TEST_F(SdlDrawing, FadesAndSeeThroughFillsBlendByTheirAlpha) {
    const std::uint32_t c = palette::fill(7, Tone::Light).rgba() >> 8, piece = SdlPlatform::placeholderColor(7) >> 8;
    const struct { const char* what; DrawList frame; int x, y; std::uint32_t want; } rows[] = {
        {"a full-screen fade", {box(0, 0, 480, 320, 7), rect(0, 0, 480, 320, 0x000000ff, 0.4)}, 300, 300, scaled(c, 0.6)},
        {"a fade over part of the screen", {box(0, 0, 480, 320, 7), rect(0, 0, 100, 100, 0x000000ff, 0.75)}, 50, 50,
         scaled(c, 0.25)},
        {"outside that part", {box(0, 0, 480, 320, 7), rect(0, 0, 100, 100, 0x000000ff, 0.75)}, 250, 250, c},
        {"a white veil", {rect(0, 0, 480, 320, 0x000000ff), rect(0, 0, 480, 320, 0xffffffff, 0.5)}, 10, 10, 0x808080},
        {"a half-seen box over black", {[] { DrawOp b = box(10, 10, 100, 100, 7); b.alpha = 0.5; return b; }()}, 100,
         100, scaled(piece, 0.5)},
        {"an opaque fill", {rect(0, 0, 480, 320, 0x336699ff)}, 700, 500, 0x336699},
        {"fully faded", {box(0, 0, 480, 320, 7), rect(0, 0, 480, 320, 0x000000ff, 1.0)}, 300, 300, 0},
    };
    for (const auto& r : rows) {
        platform_->present(r.frame);
        EXPECT_TRUE(closeColour(rgb(r.x, r.y), r.want, 2)) << r.what;
    }
}

TEST_F(SdlDrawing, AFadeIsClippedToTheScreen) {
    // far larger than the screen, as a zoomed fade can be: drawn over the screen alone
    platform_->present({rect(-1e6, -1e6, 2e6, 2e6, 0x000000ff, 0.5), rect(-1e30, 0, 1e31, 10, 0xffffffff, 0.5)});
    EXPECT_TRUE(closeColour(rgb(5, 5), 0x808080, 2));
    EXPECT_EQ(rgb(5, 30), 0u);
}

class SdlPictures : public SdlScreen {
protected:
    void SetUp() override {
        SdlScreen::SetUp();
        if (!platform_) return;
        window_ = SDL_CreateWindow("pictures", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!renderer_) GTEST_SKIP() << "no second window here";
        video_ = std::make_unique<SdlVideo>(renderer_, dir_.string(), SdlConfig{}.fontPath, 480, 320);
    }
    void TearDown() override {
        video_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SdlScreen::TearDown();
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlVideo> video_;
};

// A scene with more labelled boxes than the picture caches hold, each label short enough to
// sit in its box wherever the box is.
DrawList crowd(double dx) {
    DrawList f;
    for (int i = 0; i < 300; ++i) f.push_back(box(dx + (i % 20) * 24, (i / 20) * 20, 20, 16, i, std::to_string(i)));
    DrawOp caption;
    caption.kind = DrawOp::Kind::Text;
    caption.text = "So quiet";
    f.push_back(caption);
    return f;
}

TEST_F(SdlPictures, ACrowdedSceneIsPreparedOnceAndThenOnlyCopied) {
    Log::setEcho(false);
    video_->drawFrame(crowd(0));
    const long long made = video_->picturesMade();
    EXPECT_GE(made, 301);
    video_->drawFrame(crowd(0));
    EXPECT_EQ(video_->picturesMade(), made) << "the frame before showed all of it";
    video_->drawFrame(crowd(3));  // everything moved: the same pictures elsewhere
    EXPECT_EQ(video_->picturesMade(), made);
    Log::setEcho(true);
}

TEST_F(SdlPictures, SeeThroughBoxesAreDrawnAsTheyAreButTheirLabelsAreKept) {
    Log::setEcho(false);
    DrawList f = {box(10, 10, 100, 40, 5, "Ghost")};
    f[0].alpha = 0.5;
    video_->drawFrame(f);
    const long long made = video_->picturesMade();
    f[0].alpha = 0.25;  // fading: the label's picture stays
    video_->drawFrame(f);
    EXPECT_EQ(video_->picturesMade(), made);
    Log::setEcho(true);
}

// What a scene can show, as the engine tells it: drawn nowhere, at 0, 0.
DrawList canShow() {
    DrawOp ghost = box(0, 0, 60, 30, 3, "Ghost");
    ghost.alpha = 0.5;  // fading in: its box is drawn as it is, its label kept
    DrawOp door;
    door.kind = DrawOp::Kind::Hint;
    door.label = "Door";
    door.w = 80, door.h = 100;
    DrawOp font;
    font.kind = DrawOp::Kind::Text;
    font.font = 23;
    return {box(0, 0, 480, 320, 160, "Room"), box(0, 0, 40, 40, 1, "Lamp"), box(0, 0, 60, 30, 2, "Key"), ghost, door,
            font};
}

TEST_F(SdlPictures, WhatASceneCanShowIsPreparedBeforeItsFirstFrame) {
    Log::setEcho(false);
    Log::clear();
    ASSERT_TRUE(writePng(dir_ / "graphics/1x/sprite-1-0.png", 40, 40, 0xff0000ff));
    video_->prepare(canShow());
    const long long made = video_->picturesMade(), read = video_->imagesRead();
    EXPECT_EQ(read, 4) << "every image, the real one and the missing ones";
    // the scene's first frames: everything where the scene put it, the ghost fading on
    DrawList frame = canShow();
    frame.pop_back();
    for (size_t i = 1; i < frame.size(); ++i) frame[i].x = 30.0 * i, frame[i].y = 17.0 * i;
    for (double alpha : {0.5, 0.75}) {
        frame[3].alpha = alpha;
        video_->drawFrame(frame);
    }
    EXPECT_EQ(video_->picturesMade(), made) << "no box or label made in a frame";
    EXPECT_EQ(video_->imagesRead(), read) << "no image read in a frame";
    EXPECT_EQ(logLinesNaming("sprite-2-0.png"), 1) << "a missing image is still logged once";
    Log::setEcho(true);
}

}  // namespace
}  // namespace mw
