// What the engine needs from the outside world: a clock, a screen, sound, input and a place
// for saves. The backends in platform/ serve it: sdl/ (a real window, SDL_mixer sound,
// mouse/touch/keys/tilt) and headless/ (simulated clock, recorded output).
#pragma once

#include <string>

#include "engine/AudioOut.h"
#include "engine/Draw.h"
#include "engine/InputSink.h"

namespace mw {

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
