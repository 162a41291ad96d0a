// Where input goes: a platform hands the engine what the player does between frames.
#pragma once

namespace mw {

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
    // Whether what runs now reads the device's tilt: a window without an accelerometer then
    // names the keys that stand in for it.
    virtual bool readsTilt() const { return false; }
};

}  // namespace mw
