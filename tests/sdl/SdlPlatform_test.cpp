#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/PlaceholderPalette.h"
#include "tests/sdl/SdlFixture.h"

namespace mw {
namespace {

TEST(SdlPlatform, WindowPositionsMapToStagePixelsPerAxis) {
    const struct { double wx, wy; int w, h; double sx, sy; } rows[] = {
        {0, 0, 960, 640, 0, 0},
        {960, 640, 960, 640, 480, 320},
        {300, 150, 600, 300, 240, 160},  // another aspect: x and y scale apart
        {100, 100, 1000, 200, 48, 160},
        {10, 10, 0, 0, 0, 0},  // a window without size maps nowhere rather than dividing by 0
    };
    for (const auto& r : rows) {
        double x = -1, y = -1;
        SdlPlatform::windowToStage(r.wx, r.wy, r.w, r.h, 480, 320, x, y);
        EXPECT_DOUBLE_EQ(x, r.sx);
        EXPECT_DOUBLE_EQ(y, r.sy);
    }
}

TEST(SdlPlatform, KeysOfTheNamedControls) {
    const struct { const char* sdlName; int code; } rows[] = {
        {"Left", 37}, {"Up", 38}, {"Right", 39}, {"Down", 40}, {"Space", 32}, {"X", 88}, {"Return", 13},
        {"Keypad Enter", 13}, {"A", 65}, {"Left Shift", 16}, {"Right Shift", 16}, {"Left Ctrl", 17},
        {"Right Ctrl", 17}, {"F1", 0}, {"CapsLock", 0},
    };
    for (const auto& r : rows) EXPECT_EQ(SdlPlatform::gameKeyForName(r.sdlName), r.code) << r.sdlName;
}

TEST(SdlPlatform, PlaceholderColoursAreOpaqueAndFollowTheSeed) {
    EXPECT_EQ(SdlPlatform::placeholderColor(53), SdlPlatform::placeholderColor(53));
    EXPECT_NE(SdlPlatform::placeholderColor(53), SdlPlatform::placeholderColor(160));
    EXPECT_EQ(SdlPlatform::placeholderColor(-7) & 0xff, 0xffu);
}

class SdlWindow : public SdlScreen {
protected:
    void configure(SdlConfig& c) override {
        c.windowWidth = 600;  // 2:1 against the stage's 3:2
        c.windowHeight = 300;
        c.dataDir = dataDir();
    }
    virtual std::string dataDir() { return dir_.string(); }
    static std::uint32_t rgbOnly(std::uint32_t c) { return c & 0xffffff00u; }
};

TEST_F(SdlWindow, MissingImageIsABoxStretchedWithTheStageAndLoggedOnce) {
    int w = 0, h = 0;
    platform_->outputSize(w, h);
    ASSERT_EQ(w, 600);
    ASSERT_EQ(h, 300);
    DrawOp box;
    box.kind = DrawOp::Kind::Image;
    box.path = "graphics/1x/sprite-999-0.png";
    box.label = "Motel key";
    box.colorSeed = 7;
    box.x = 100, box.y = 100, box.w = 40, box.h = 40;  // window: x 125..175, y 93.75..131.25
    Log::clear();
    platform_->present({box});
    platform_->present({box});
    const auto fill = rgbOnly(SdlPlatform::placeholderColor(7));
    EXPECT_EQ(rgbOnly(pixel(128, 97)), fill);
    EXPECT_EQ(rgbOnly(pixel(171, 128)), fill);
    EXPECT_EQ(rgbOnly(pixel(122, 110)), 0u);  // left of the box
    EXPECT_EQ(rgbOnly(pixel(178, 110)), 0u);  // right of it: the x scale is 1.25
    EXPECT_EQ(rgbOnly(pixel(150, 91)), 0u);   // above: the y scale is 0.9375
    EXPECT_EQ(rgbOnly(pixel(150, 134)), 0u);
    EXPECT_EQ(logLinesNaming("sprite-999-0.png"), 1);
}

TEST_F(SdlWindow, RectsAndLinesAreStretched) {
    DrawOp rect;
    rect.kind = DrawOp::Kind::Rect;
    rect.x = 0, rect.y = 0, rect.w = 240, rect.h = 160;
    rect.color = 0xff0000ff;
    DrawOp line;
    line.kind = DrawOp::Kind::Line;
    line.x = 240, line.y = 240, line.w = 480, line.h = 240;  // to (480, 240)
    line.color = 0x00ff00ff;
    line.size = 2;
    platform_->present({rect, line});
    EXPECT_EQ(rgbOnly(pixel(299, 149)), 0xff000000u);
    EXPECT_EQ(rgbOnly(pixel(301, 151)), 0u);
    EXPECT_EQ(rgbOnly(pixel(450, 225)), 0x00ff0000u);  // y 240 -> 225
    EXPECT_EQ(rgbOnly(pixel(450, 215)), 0u);
}

TEST_F(SdlWindow, MissingSoundIsSilenceThatHoldsItsChannel) {
    Log::clear();
    AudioOut& a = platform_->audio();
    EXPECT_FALSE(a.play(3, 436, "sfx/sound-436.ogg", false, 1.0, 60000));
    EXPECT_TRUE(a.isPlaying(3));
    a.stop(3);
    EXPECT_FALSE(a.isPlaying(3));
    EXPECT_FALSE(a.play(4, 436, "sfx/sound-436.ogg", true, 0.5, 10));
    EXPECT_TRUE(a.isPlaying(4));  // a loop holds until stopped
    EXPECT_FALSE(a.play(40, 436, "sfx/sound-436.ogg", false, 1.0, 10));  // no such channel
    EXPECT_FALSE(a.isPlaying(40));
    EXPECT_LE(logLinesNaming("sound-436.ogg"), 1);  // none when the device itself is off (logged once as such)
}

class SdlWindowOnFixture : public SdlWindow {
protected:
    std::string dataDir() override { return MW_FIXTURE_DIR; }
};

TEST_F(SdlWindowOnFixture, DrawsALayoutWithItsActorWhereTheLayoutPutsIt) {
    registerGame();
    Log::clear();
    Engine engine(loadGameData(MW_FIXTURE_DIR), platform_.get());
    engine.startUp(nullptr);
    engine.startAt(1);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(platform_->pumpEvents(engine.input()));
        engine.frame(1000.0 / 65);
        platform_->present(engine.lastFrame());
    }
    // the crate (type 53) at 300,240, 32x32: window x 375..415, y 225..255
    const auto crate = rgbOnly(SdlPlatform::placeholderColor(53));
    const auto room = rgbOnly(palette::fill(160, Tone::Light).rgba());
    EXPECT_EQ(rgbOnly(pixel(378, 228)), crate);
    EXPECT_EQ(rgbOnly(pixel(412, 252)), crate);
    EXPECT_EQ(rgbOnly(pixel(371, 228)), room);
    EXPECT_EQ(rgbOnly(pixel(378, 221)), room);
    EXPECT_EQ(rgbOnly(pixel(5, 295)), room);
    // none of the art is there: each file is named once and the game runs on
    EXPECT_EQ(logLinesNaming("sprite-53-0.png"), 1);
    EXPECT_EQ(engine.currentSceneId(), 1);
    EXPECT_GE(engine.stepCount(), 7);
}


// The window's own event path on the game's title menu: events are pushed into SDL's queue
// as the window system would put them there, and the game runs frame by frame.
class SdlWindowOnGame : public SdlWindow {
protected:
    std::string dataDir() override { return std::string(MW_SOURCE_DIR) + "/assets"; }

    void startMenu() { startIn(31); }
    void startIn(int scene) {
        registerGame();
        engine_ = std::make_unique<Engine>(loadGameData(dataDir()), platform_.get());
        engine_->startUp(nullptr);
        engine_->startAt(scene);
        frames(5);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(platform_->pumpEvents(engine_->input()));
            engine_->frame(1000.0 / 65);
        }
    }
    // a stage position as a window position (the window is 600x300 over the 480x320 stage)
    static int winX(double x) { return static_cast<int>(x * 600 / 480); }
    static int winY(double y) { return static_cast<int>(y * 300 / 320); }
    static void mouse(Uint32 type, double x, double y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = winX(x);
            e.motion.y = winY(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = winX(x);
            e.button.y = winY(y);
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void finger(Uint32 type, double x, double y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = static_cast<float>(x / 480);
        e.tfinger.y = static_cast<float>(y / 320);
        e.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void key(Uint32 type, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    double actorY(int n) { return engine_->getActor(n)->getY(); }

    std::unique_ptr<Engine> engine_;
};

constexpr double kNewGameX = 240, kNewGameY = 196;  // the New Game button's centre
constexpr double kYesX = 185, kYesY = 120;          // the yes region's centre, once the panel is up
constexpr int kPanel = 40, kSign = 41;

TEST_F(SdlWindowOnGame, AQuickClickOnNewGameOpensItsPanel) {
    startMenu();
    ASSERT_EQ(engine_->currentSceneId(), 31);
    mouse(SDL_MOUSEMOTION, kNewGameX, kNewGameY);
    frames(3);
    ASSERT_LT(actorY(kPanel), -500);  // hovering does nothing
    mouse(SDL_MOUSEBUTTONDOWN, kNewGameX, kNewGameY);  // down and up before the next frame
    mouse(SDL_MOUSEBUTTONUP, kNewGameX, kNewGameY);
    frames(4);
    EXPECT_DOUBLE_EQ(actorY(kPanel), 49);
}

// Frames shorter than a step (a fast display) still give the press and the release a step each.
TEST_F(SdlWindowOnGame, AQuickClickIsATapInFramesShorterThanAStep) {
    startMenu();
    mouse(SDL_MOUSEMOTION, kNewGameX, kNewGameY);
    frames(3);
    mouse(SDL_MOUSEBUTTONDOWN, kNewGameX, kNewGameY);
    mouse(SDL_MOUSEBUTTONUP, kNewGameX, kNewGameY);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(platform_->pumpEvents(engine_->input()));
        engine_->frame(3);
    }
    frames(2);
    EXPECT_DOUBLE_EQ(actorY(kPanel), 49);
}

TEST_F(SdlWindowOnGame, AFingerOnARegionThePointerNeverVisitedTakesItAtOnce) {
    startMenu();
    mouse(SDL_MOUSEMOTION, kNewGameX, kNewGameY);
    frames(2);
    mouse(SDL_MOUSEBUTTONDOWN, kNewGameX, kNewGameY);
    frames(3);
    mouse(SDL_MOUSEBUTTONUP, kNewGameX, kNewGameY);
    frames(3);
    ASSERT_DOUBLE_EQ(actorY(kPanel), 49);
    // the finger lands on yes, with no move before it, and lifts a few frames later
    finger(SDL_FINGERDOWN, kYesX, kYesY);
    frames(3);
    finger(SDL_FINGERUP, kYesX, kYesY);
    frames(2);
    EXPECT_DOUBLE_EQ(actorY(kSign), 256);  // yes has gone ahead: the loading sign is up
}

TEST_F(SdlWindowOnGame, AltEnterTogglesFullScreenAsF11DoesAndIsNoGameKey) {
    startMenu();
    const struct { SDL_Keycode k; Uint16 mod; } toggles[] = {
        {SDLK_F11, KMOD_NONE}, {SDLK_RETURN, KMOD_LALT}, {SDLK_RETURN, KMOD_RALT}, {SDLK_KP_ENTER, KMOD_LALT}};
    bool full = platform_->isFullscreen();
    for (const auto& t : toggles) {
        key(SDL_KEYDOWN, t.k, t.mod);
        frames(1);
        EXPECT_NE(platform_->isFullscreen(), full) << SDL_GetKeyName(t.k);
        full = platform_->isFullscreen();
        EXPECT_FALSE(engine_->input().isKeyDown("enter")) << SDL_GetKeyName(t.k);
        key(SDL_KEYUP, t.k, t.mod);
        frames(1);
    }
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);  // Enter alone is the game's
    frames(1);
    EXPECT_EQ(platform_->isFullscreen(), full);
    EXPECT_TRUE(engine_->input().isKeyDown("enter"));
}

// Without an accelerometer (none on the dummy driver) keys stand in for the tilt.
class SdlWindowFlying : public SdlWindowOnGame {
protected:
    static constexpr int kPlane = 1;
    // The window's picture of the current frame, with whatever it adds.
    void show() { platform_->present(engine_->lastFrame()); }
    // The key hint's plate shows at the window's bottom right corner.
    bool hintShown() { return rgb(600 - 3, 300 - 2) == 0x181820u; }
    double planeX() { return engine_->getActor(kPlane)->getX(); }
};

TEST_F(SdlWindowFlying, InAFlightTheArrowsSteerThePlaneAloneAndTheWindowNamesTheKeys) {
    startIn(64);
    show();
    EXPECT_TRUE(hintShown());
    const double x = planeX();
    key(SDL_KEYDOWN, SDLK_RIGHT);
    frames(20);
    EXPECT_GT(planeX(), x + 20) << "the plane steers right";
    EXPECT_FALSE(engine_->input().isKeyDown("right")) << "and the walking control stays up";
    key(SDL_KEYUP, SDLK_RIGHT);
    frames(2);
    const double stopped = planeX();
    frames(5);
    EXPECT_DOUBLE_EQ(planeX(), stopped);
    // the letters steer too, and go on as the keys they are
    key(SDL_KEYDOWN, SDLK_j);
    frames(20);
    EXPECT_LT(planeX(), stopped - 20);
    EXPECT_LT(engine_->input().accelY(), 0);
    key(SDL_KEYUP, SDLK_j);
    frames(2);
    // where nothing steers by tilt the arrows are the walking controls' keys, and no hint shows
    engine_->switchNow(31);
    frames(2);
    show();
    EXPECT_FALSE(hintShown());
    key(SDL_KEYDOWN, SDLK_RIGHT);
    frames(2);
    EXPECT_TRUE(engine_->input().isKeyDown("right"));
    EXPECT_EQ(engine_->input().accelY(), 0);
}

TEST_F(SdlWindowFlying, InTheDuelUpSteersWithoutPullingTheEnemysTrigger) {
    startIn(69);
    show();
    EXPECT_TRUE(hintShown());
    key(SDL_KEYDOWN, SDLK_UP);
    frames(3);
    EXPECT_FALSE(engine_->input().isKeyDown("up")) << "his gun answers to \"up\"";
    EXPECT_LT(engine_->input().accelX(), 0) << "the plane is steered up";
}

TEST_F(SdlWindowFlying, AHeldKeyTiltsMoreTheLongerItIsHeld) {
    startIn(64);
    key(SDL_KEYDOWN, SDLK_l);
    frames(2);
    const double first = engine_->input().accelY();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.2) << "a tap is a small move";
    SDL_Delay(450);
    frames(2);
    EXPECT_DOUBLE_EQ(engine_->input().accelY(), 0.3) << "held, the full tilt";
}

}  // namespace
}  // namespace mw
