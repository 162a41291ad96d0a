// The real platform: an SDL2 window with SDL_Renderer, SDL2_mixer sound on 32 channels,
// mouse, touch, keys and tilt. No SDL type appears here, so callers need no SDL headers.
//
// Tilt on a desktop: without an accelerometer keys stand in for it (TiltKeys): I and K tilt
// the device's x axis, J and L its y axis, and, while the running scene steers by tilt, the
// arrow keys too, which the window then names (KeyHint). F11 or Alt+Enter switches between a
// window and full screen; where the window system does not follow (an X server without a
// window manager) the window stays as it was (FullscreenCheck).
//
// Pointer events reach the engine as the player's pointer, which the engine spaces out by its
// steps (PointerQueue), so that a quick click and a finger's first touch are taps too. SIGTERM, SIGINT and SIGHUP close the game
// as the window's close button does (QuitSignals).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/WindowPlatform.h"

namespace mw {

struct SdlConfig {
    std::string title = "Marrowdeep";
    int stageWidth = 480, stageHeight = 320;
    int windowWidth = 960, windowHeight = 640;
    bool fullscreen = false;
    bool resizable = true;
    bool softwareRenderer = false;
    bool smoothing = true;  // draw scaled images with linear filtering
    bool audio = true;
    std::string dataDir = "assets";  // the assets folder
    std::string saveDir;             // empty: SDL's per-user preference folder for company/file
    std::string company, file;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class SdlPlatform : public WindowPlatform {
public:
    // Null, with the reason in `error`, when SDL's video cannot start (no display).
    static std::unique_ptr<SdlPlatform> open(const SdlConfig& config, std::string* error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    double nowMs() override;
    void sleepUntil(double ms) override;
    bool pumpEvents(InputSink& sink) override;
    bool isActive() override;
    void present(const DrawList& frame) override;
    bool preparesPictures() const override { return true; }
    void prepare(const DrawList& pictures) override;
    void showLoading(int progress) override;
    AudioOut& audio() override;
    std::string saveDir() override;

    void waitForEvents(double maxMs) override;
    void setResizeHandler(std::function<void(int, int)> handler) override;
    void setFullscreen(bool on);
    bool isFullscreen() const;
    void windowSize(int& w, int& h) const override;
    void outputSize(int& w, int& h) const;  // the renderer's pixels
    bool hasAccelerometer() const;
    long long presentCount() const override;
    long long imagesRead() const;  // image files read so far, each once
    std::string rendererName() const;  // SDL's name for the renderer in use

    // While on, each present (a frame or the loading bar) keeps a copy of the pixels it drew
    // (0xRRGGBBAA, row by row).
    void setCapture(bool on);
    bool capturedPixels(std::vector<std::uint32_t>& rgba, int& w, int& h) const;

    // True on phones and tablets, where the game always fills the screen.
    static bool isHandheld();
    // The game's key code for an SDL key code; 0 for a key the game does not know.
    static int gameKeyCode(int sdlKeycode);
    // The same, for a key named as SDL names it ("Left", "Space", "X", "Left Shift").
    static int gameKeyForName(const std::string& sdlKeyName);
    // The colour of the box drawn for a missing image of a piece in front of the backdrop,
    // from its seed (0xRRGGBBAA).
    static std::uint32_t placeholderColor(int seed);
    // A window position in stage pixels: width and height scale separately.
    static void windowToStage(double wx, double wy, int winW, int winH, int stageW, int stageH, double& sx,
                              double& sy);

private:
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace mw
