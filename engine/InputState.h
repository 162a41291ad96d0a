// The player's input as the steps read it: the pointer, with the press and the release that
// came since the last step; the keys held, and those pressed or released since the last step;
// the named controls; the tilt, read after each step; and the on-screen sticks.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/InputSink.h"
#include "engine/JoystickController.h"

namespace mw {

struct Pointer {
    double x = 0, y = 0;  // stage (screen) pixels
    bool down = false;
    bool pressed = false;   // a press arrived since the last step
    bool released = false;  // a release arrived since the last step
};

class InputState : public InputSink {
public:
    using Controls = std::vector<std::pair<std::string, std::vector<int>>>;

    // --- named controls ---
    void defineControl(const std::string& name, std::vector<int> keyCodes);  // a name again replaces its keys
    const Controls& controls() const { return controls_; }
    // A control's first key goes down or up, as if the player pressed it.
    void simulateKeyPress(const std::string& control);
    void simulateKeyRelease(const std::string& control);
    bool isKeyDown(const std::string& control) const;
    bool isKeyPressed(const std::string& control) const;
    bool isKeyReleased(const std::string& control) const;

    // --- pointer, tilt, sticks ---
    const Pointer& pointer() const { return pointer_; }
    // Read, the tilt marks the running scene as one that steers by it (readsTilt), until the
    // scene ends.
    double accelX() const {
        tiltRead_ = true;
        return accelX_;
    }
    double accelY() const {
        tiltRead_ = true;
        return accelY_;
    }
    bool readsTilt() const override { return tiltRead_; }
    JoystickController& joystick() { return joystick_; }
    const JoystickController& joystick() const { return joystick_; }

    // --- InputSink: what the platform and the scenario runner hand on ---
    void pointerMove(double x, double y) override;
    void pointerDown(double x, double y) override;
    void pointerUp(double x, double y) override;
    void keyDown(int keyCode) override;
    void keyUp(int keyCode) override;
    void accelerometer(double gx, double gy) override;  // read after the step
    void joystick(int stick, double directionDeg, double distance) override;

    // The end of a step: the pointer's and the keys' marks end, the latest tilt is read.
    void endStep();
    // The end of a scene: both sticks go with it, and its reading of the tilt.
    void endScene() {
        joystick_.reset();
        tiltRead_ = false;
    }

private:
    std::vector<int> keysOf(const std::string& control) const;

    Controls controls_;
    std::set<int> keysDown_;
    std::set<int> keysPressed_, keysReleased_;  // since the last step
    Pointer pointer_;
    double accelX_ = 0, accelY_ = 0, pendingAccelX_ = 0, pendingAccelY_ = 0;
    mutable bool tiltRead_ = false;
    JoystickController joystick_;
};

}  // namespace mw
