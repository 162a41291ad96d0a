// What the engine needs from the outside world. Two backends serve it: sdl/ (a real window,
// SDL_mixer sound, mouse/touch/keys/tilt) and headless/ (simulated clock, recorded output).
#pragma once

#include <string>

#include "engine/Draw.h"

namespace mw {

class Engine;

// Sound output behind the engine's 32 channels. The engine owns the channel model (volumes,
// fades, which channel plays what); the backend only makes it audible.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts `path` (relative to the assets folder) on channel ch at the given level.
    // Returns false when the file could not be played (missing: the backend logs it once).
    virtual bool play(int ch, int soundId, const std::string& path, bool loop, double level, double durationMs) = 0;
    virtual void stop(int ch) = 0;
    virtual void setLevel(int ch, double level) = 0;  // 0..1
    // True while the channel's one-shot is still sounding.
    virtual bool isPlaying(int ch) = 0;
};

// Where input goes: the platform calls these between frames.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void pointerMove(double stageX, double stageY) = 0;
    virtual void pointerDown(double stageX, double stageY) = 0;
    virtual void pointerUp(double stageX, double stageY) = 0;
    virtual void keyDown(int keyCode) = 0;
    virtual void keyUp(int keyCode) = 0;
    virtual void accelerometer(double gx, double gy) = 0;
    virtual void joystick(int stick, double directionDeg, double distance) = 0;
    // The steps run so far: the window spaces pointer events out by steps. A sink that runs
    // no steps of its own answers -1.
    virtual long long stepCount() const { return -1; }
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual double nowMs() = 0;             // monotonic clock
    virtual void sleepUntil(double ms) = 0;  // pacing; the headless clock just jumps
    // Delivers pending input; returns false when the player closed the window.
    virtual bool pumpEvents(InputSink& sink) = 0;
    // False while minimised or in the background: the frame loop then stops.
    virtual bool isActive() = 0;
    virtual void present(const DrawList& frame) = 0;
    // As a scene loads, what it can show (Engine::scenePictures), so that a backend that
    // draws has its pictures ready before they first show. Asked for only where wanted.
    virtual bool preparesPictures() const { return false; }
    virtual void prepare(const DrawList& pictures) { (void)pictures; }
    virtual void showLoading(int progress) = 0;  // 0..100
    virtual AudioOut& audio() = 0;
    virtual std::string saveDir() = 0;
};

}  // namespace mw
