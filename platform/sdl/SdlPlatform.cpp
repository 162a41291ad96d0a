#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <thread>

#include "engine/Log.h"
#include "platform/sdl/FullscreenCheck.h"
#include "platform/sdl/KeyHint.h"
#include "platform/sdl/NativeWindow.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/TiltKeys.h"

namespace mw {

struct SdlPlatform::Impl {
    SdlConfig cfg;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SdlAudio> audio;
    SDL_Sensor* accel = nullptr;
    std::unique_ptr<QuitSignals> signals;
    bool img = false;
    Uint64 freq = 1, start = 0;
    bool minimised = false, background = false;
    std::function<void(int, int)> onResize;
    FullscreenCheck fullscreenCheck;
    bool toldNoFullscreen = false;
    std::string saveDir;
    // pointer: the mouse, or the first finger down
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    std::set<int> keysDown;     // game key codes held on the keyboard
    TiltKeys tiltKeys;  // without an accelerometer
    double tiltX = 0, tiltY = 0;
    // The running scene steers by tilt and there is no accelerometer: the arrows steer too,
    // and the window names the keys.
    bool steering = false;
    std::unique_ptr<KeyHint> keyHint;
    bool shownHint = false;
    bool capture = false;
    std::vector<std::uint32_t> pixels;
    int pixelsW = 0, pixelsH = 0;
    long long presents = 0;
    // What the window shows: a frame, the loading bar, or (after it lost its pixels) nothing
    // to count on. A picture already shown is not drawn again.
    std::optional<DrawList> shownFrame;
    std::optional<SdlVideo::LoadingBar> shownBar;
    std::atomic<bool> damaged{true};
    // The loading bar's next present: one a display frame at most, and none in the window's
    // first (a start-up that short needs no bar).
    double barDueMs = 0;
    double displayFrameMs = 1000.0 / 60;

    // Events that take the window's pixels away (raised as they are queued).
    static int SDLCALL watchDamage(void* self, SDL_Event* e) {
        bool lost = e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET ||
                    e->type == SDL_APP_DIDENTERFOREGROUND;
        if (e->type == SDL_WINDOWEVENT) {
            switch (e->window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: lost = true; break;
                default: break;
            }
        }
        if (lost) static_cast<Impl*>(self)->damaged = true;
        return 1;
    }

    // Hands the drawn picture to the window, keeping a copy of its pixels while capturing.
    void show() {
        if (capture) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), w * 4) == 0) {
                pixelsW = w;
                pixelsH = h;
            } else {
                pixels.clear();
                pixelsW = pixelsH = 0;
            }
        }
        SDL_RenderPresent(renderer);
        ++presents;
    }

    ~Impl() {
        signals.reset();
        SDL_DelEventWatch(&Impl::watchDamage, this);
        keyHint.reset();  // its picture goes before the renderer, its font with the video
        video.reset();
        audio.reset();
        if (accel) SDL_SensorClose(accel);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (img) IMG_Quit();
        SDL_Quit();
    }

    void toStage(double wx, double wy, double& x, double& y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        windowToStage(wx, wy, w, h, cfg.stageWidth, cfg.stageHeight, x, y);
    }

    bool mouseDown = false;
    double pointerX = 0, pointerY = 0;

    void releaseHeld(InputSink& sink) {
        // what goes up while another window has the input is never reported: let it go now,
        // so no control stays held down
        if (mouseDown || fingerDown) sink.playerPointer(PointerEvent::Up, pointerX, pointerY);
        mouseDown = fingerDown = false;
        for (int k : keysDown) sink.keyUp(k);
        keysDown.clear();
        tiltKeys.releaseAll();
    }

    // What the player does with the pointer: the engine spaces it out by its steps.
    void pointer(InputSink& sink, PointerEvent kind, double x, double y) {
        pointerX = x;
        pointerY = y;
        sink.playerPointer(kind, x, y);
    }

    // The keys' tilt grows while they are held: told to the engine at every pump.
    void updateKeyTilt(InputSink& sink, double nowMs) {
        if (accel) return;
        double x = 0, y = 0;
        tiltKeys.tilt(nowMs, x, y);
        if (x != tiltX || y != tiltY) {
            tiltX = x;
            tiltY = y;
            sink.accelerometer(x, y);
        }
    }

    // Where a switch to or from full screen did not happen (no window manager), SDL is told
    // the window's real size, so the picture is drawn and the pointer mapped for the window
    // that is there.
    void settleFullscreen(double nowMs) {
        if (!fullscreenCheck.waiting()) return;
        int w = 0, h = 0, realW = 0, realH = 0;
        SDL_GetWindowSize(window, &w, &h);
        nativeWindowSize(window, realW, realH);
        if (fullscreenCheck.check(nowMs, w, h, realW, realH) != FullscreenCheck::Verdict::Refused) return;
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, realW, realH);
        if (!toldNoFullscreen)
            Log::line("Full screen was not granted (no window manager?): the game stays in its window");
        toldNoFullscreen = true;
    }

    // True when the key was one that tilts and presses no control (TiltKeys::key).
    bool tiltKey(int code, bool down, double nowMs) { return !accel && tiltKeys.key(code, down, steering, nowMs); }
    double now() const {
        const Uint64 t = SDL_GetPerformanceCounter() - start;
        return static_cast<double>(t) * 1000.0 / static_cast<double>(freq);
    }

    void setFullscreen(bool on) {
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        fullscreenCheck.asked(now());
    }
    bool isFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    // ---- the events of a pump, by kind ----

    // The app going to the background or coming back, the window minimised, restored, left or
    // resized: what is held is let go whenever the input goes elsewhere.
    void windowEvent(const SDL_Event& e, InputSink& sink) {
        switch (e.type) {
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                background = true;
                releaseHeld(sink);
                return;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND: background = false; return;
            default: break;
        }
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised = true;
                releaseHeld(sink);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: releaseHeld(sink); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (onResize) onResize(e.window.data1, e.window.data2);
                break;
            default: break;
        }
    }

    // The mouse's moves and its left button; the mouse events SDL makes of touches are left
    // to the fingers.
    void mouseEvent(const SDL_Event& e, InputSink& sink) {
        double x = 0, y = 0;
        if (e.type == SDL_MOUSEMOTION) {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            toStage(e.motion.x, e.motion.y, x, y);
            pointer(sink, PointerEvent::Move, x, y);
            return;
        }
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        toStage(e.button.x, e.button.y, x, y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown = true;
            pointer(sink, PointerEvent::Down, x, y);
        } else if (mouseDown) {
            mouseDown = false;
            pointer(sink, PointerEvent::Up, x, y);
        }
    }

    // One finger is the pointer; the others are ignored.
    void fingerEvent(const SDL_TouchFingerEvent& f, InputSink& sink) {
        const double x = f.x * cfg.stageWidth, y = f.y * cfg.stageHeight;
        switch (f.type) {
            case SDL_FINGERDOWN:
                if (fingerDown) return;
                fingerDown = true;
                finger = f.fingerId;
                pointer(sink, PointerEvent::Down, x, y);
                return;
            case SDL_FINGERMOTION:
                if (fingerDown && f.fingerId == finger) pointer(sink, PointerEvent::Move, x, y);
                return;
            default:
                if (fingerDown && f.fingerId == finger) {
                    fingerDown = false;
                    pointer(sink, PointerEvent::Up, x, y);
                }
        }
    }

    // F11 and Alt+Enter switch full screen; the tilt keys stand in for the accelerometer;
    // the other keys the game knows go to the engine once each, repeats left out.
    void keyEvent(bool down, const SDL_KeyboardEvent& key, InputSink& sink) {
        const SDL_Keycode k = key.keysym.sym;
        if (down && key.repeat) return;
        const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
        if (down && (k == SDLK_F11 || altEnter)) {  // Enter with Alt is no game key
            setFullscreen(!isFullscreen());
            return;
        }
        const int code = gameKeyCode(k);
        if (!code || tiltKey(code, down, now())) return;
        if (down) {
            if (keysDown.insert(code).second) sink.keyDown(code);
        } else if (keysDown.erase(code)) {
            sink.keyUp(code);
        }
    }
};

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::open(const SdlConfig& config, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlPlatform> {
        if (error) *error = why;
        return nullptr;
    };
    // touches are handled as touches, and a mouse never pretends to be a finger
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, config.smoothing ? "linear" : "nearest");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
#if defined(__linux__) && !defined(__ANDROID__)
    // Only real displays, unless a driver was asked for by name: SDL would otherwise settle
    // for its invisible offscreen driver and the game would run where nobody sees it.
    const bool driverNamed = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverNamed) {
        std::string drivers;
        if (SDL_getenv("DISPLAY")) drivers += "x11,";
        if (SDL_getenv("WAYLAND_DISPLAY")) drivers += "wayland,";
        drivers += "KMSDRM";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
#else
    const bool driverNamed = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        SDL_Quit();
        return fail(why);
    }
    auto impl = std::make_unique<Impl>();
    impl->cfg = config;
    impl->signals = std::make_unique<QuitSignals>();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (SDL_GetNumVideoDisplays() < 1 || (!driverNamed && (driver == "offscreen" || driver == "dummy")))
        return fail("no display found");
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = useSoftwareRenderer(asked ? asked : "", config.softwareRenderer, hasGpu());
    // The software renderer draws into the window's own pixels; left alone SDL would show
    // them through OpenGL: 100 ms more to start and a texture upload every frame.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors() && !impl->accel; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) impl->accel = SDL_SensorOpen(i);
    }

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, config.windowWidth), std::max(1, config.windowHeight), flags);
    if (!impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // no vsync: the frame loop paces itself at the game's own rate
    if (!software) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
        if (!impl->renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the software one after all
    }
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());

    impl->img = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    // the video starts SDL_ttf for its labels (a failure is logged there); the key hint shares its fonts
    impl->video = std::make_unique<SdlVideo>(impl->renderer, config.dataDir, config.fontPath, config.stageWidth,
                                             config.stageHeight);
    impl->keyHint = std::make_unique<KeyHint>(impl->renderer, impl->video->fonts(), config.stageHeight);
    // The sound device opens on a worker of its own (without a sound card SDL can take 100 ms
    // to find that out). Only now: SDL's settings (hints) are no safer to change on one thread
    // while another reads them than anything else of SDL's, and opening the window and its
    // renderer changes some. From here on this thread starts and stops no part of SDL until
    // that worker is gone.
    impl->audio = std::make_unique<SdlAudio>(config.dataDir, config.audio);
    impl->saveDir = config.saveDir;
    if (impl->saveDir.empty()) {
        if (char* p = SDL_GetPrefPath(config.company.c_str(), config.file.c_str())) {
            impl->saveDir = p;
            SDL_free(p);
            while (impl->saveDir.size() > 1 && impl->saveDir.back() == '/') impl->saveDir.pop_back();
        } else {
            impl->saveDir = "saves";
            Log::line(std::string("No preference folder (") + SDL_GetError() + "); saving under ./saves");
        }
    }
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(impl->window, &mode) == 0 && mode.refresh_rate > 0)
        impl->displayFrameMs = 1000.0 / mode.refresh_rate;
    SDL_AddEventWatch(&Impl::watchDamage, impl.get());
    impl->freq = SDL_GetPerformanceFrequency();
    impl->start = SDL_GetPerformanceCounter();
    impl->barDueMs = impl->displayFrameMs;
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

double SdlPlatform::nowMs() { return impl_->now(); }

void SdlPlatform::sleepUntil(double ms) {
    const double wait = ms - nowMs();
    if (wait > 0 && std::isfinite(wait))
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(std::min(wait, 1000.0) * 1000.0)));
}

void SdlPlatform::waitForEvents(double maxMs) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp(maxMs, 0.0, 1000.0)));
}

void SdlPlatform::windowToStage(double wx, double wy, int winW, int winH, int stageW, int stageH, double& sx,
                                double& sy) {
    sx = winW > 0 ? wx * stageW / winW : 0;
    sy = winH > 0 ? wy * stageH / winH : 0;
}

int SdlPlatform::gameKeyCode(int sdlKeycode) {
    const SDL_Keycode k = sdlKeycode;
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    switch (k) {
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_SPACE: return 32;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 17;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_ESCAPE: return 27;
        default: return 0;
    }
}

bool SdlPlatform::isHandheld() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    return false;
#endif
}

int SdlPlatform::gameKeyForName(const std::string& sdlKeyName) { return gameKeyCode(SDL_GetKeyFromName(sdlKeyName.c_str())); }

std::uint32_t SdlPlatform::placeholderColor(int seed) { return SdlVideo::placeholderColor(seed); }

bool SdlPlatform::pumpEvents(InputSink& sink) {
    Impl& m = *impl_;
    m.steering = !m.accel && sink.readsTilt();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
            case SDL_WINDOWEVENT: m.windowEvent(e, sink); break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: m.mouseEvent(e, sink); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: m.fingerEvent(e.tfinger, sink); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: m.keyEvent(e.type == SDL_KEYDOWN, e.key, sink); break;
            case SDL_SENSORUPDATE:
                if (m.accel && e.sensor.which == SDL_SensorGetInstanceID(m.accel))
                    sink.accelerometer(e.sensor.data[0] / SDL_STANDARD_GRAVITY, e.sensor.data[1] / SDL_STANDARD_GRAVITY);
                break;
            default: break;
        }
    }
    m.updateKeyTilt(sink, m.now());
    m.settleFullscreen(m.now());
    m.audio->poll();
    return open && !QuitSignals::asked();
}

bool SdlPlatform::isActive() { return !impl_->minimised && !impl_->background; }

void SdlPlatform::present(const DrawList& frame) {
    Impl& m = *impl_;
    // a still picture stays on the window as it is until the window loses it
    if (!m.damaged.exchange(false) && m.shownFrame && *m.shownFrame == frame && m.shownHint == m.steering) return;
    m.video->drawFrame(frame);
    if (m.steering) m.keyHint->draw();
    m.show();
    m.shownFrame = frame;
    m.shownHint = m.steering;
    m.shownBar.reset();
}

void SdlPlatform::prepare(const DrawList& pictures) { impl_->video->prepare(pictures); }

void SdlPlatform::showLoading(int progress) {
    Impl& m = *impl_;
    SDL_PumpEvents();  // keeps the window answering while the game loads
    const SdlVideo::LoadingBar bar = m.video->loadingBar(progress);
    if (nowMs() < m.barDueMs) return;
    if (!m.damaged.exchange(false) && m.shownBar && *m.shownBar == bar) return;  // the same pixels
    m.video->drawLoading(bar);
    m.show();
    m.shownBar = bar;
    m.shownFrame.reset();
    m.barDueMs = nowMs() + m.displayFrameMs;
}

AudioOut& SdlPlatform::audio() { return *impl_->audio; }
std::string SdlPlatform::saveDir() { return impl_->saveDir; }

void SdlPlatform::setResizeHandler(std::function<void(int, int)> handler) { impl_->onResize = std::move(handler); }

void SdlPlatform::setFullscreen(bool on) { impl_->setFullscreen(on); }

bool SdlPlatform::isFullscreen() const { return impl_->isFullscreen(); }

void SdlPlatform::windowSize(int& w, int& h) const { SDL_GetWindowSize(impl_->window, &w, &h); }
void SdlPlatform::outputSize(int& w, int& h) const { SDL_GetRendererOutputSize(impl_->renderer, &w, &h); }
bool SdlPlatform::hasAccelerometer() const { return impl_->accel != nullptr; }
long long SdlPlatform::presentCount() const { return impl_->presents; }
long long SdlPlatform::imagesRead() const { return impl_->video->imagesRead(); }
std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "";
}

void SdlPlatform::setCapture(bool on) { impl_->capture = on; }

bool SdlPlatform::capturedPixels(std::vector<std::uint32_t>& rgba, int& w, int& h) const {
    if (impl_->pixels.empty()) return false;
    rgba = impl_->pixels;
    w = impl_->pixelsW;
    h = impl_->pixelsH;
    return true;
}

}  // namespace mw
