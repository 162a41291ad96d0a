// Where input goes: a platform hands the engine what the player does between frames.
#pragma once

namespace mw {

enum class PointerEvent { Move, Down, Up };

class InputSink {
public:
    virtual ~InputSink() = default;
    // The pointer as it comes: the engine's mouse-state rules see each event in the step it
    // reaches (the scenario language's press, release and touch).
    virtual void pointerMove(double stageX, double stageY) = 0;
    virtual void pointerDown(double stageX, double stageY) = 0;
    virtual void pointerUp(double stageX, double stageY) = 0;
    // The pointer as a player moves it in a window: the engine spaces it out by its steps, so
    // that every click and touch is a tap (PointerQueue).
    virtual void playerPointer(PointerEvent event, double stageX, double stageY) = 0;
    virtual void keyDown(int keyCode) = 0;
    virtual void keyUp(int keyCode) = 0;
    virtual void accelerometer(double gx, double gy) = 0;
    virtual void joystick(int stick, double directionDeg, double distance) = 0;
    // Whether what runs now reads the device's tilt: a window without an accelerometer then
    // names the keys that stand in for it.
    virtual bool readsTilt() const { return false; }
};

}  // namespace mw
