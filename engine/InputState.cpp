/*
 * Gathers input events as they arrive and answers the steps' questions about them. An event
 * changes the held state at once and leaves a pressed or released mark; endStep clears the marks
 * and takes over the latest tilt, so it must run after the step has read them. Named controls are
 * turned into key codes at each question, so a redefinition takes effect at once.
 */
#include "engine/InputState.h"

#include <cmath>

namespace mw {

// ---------------------------------------------------------------- named controls

void InputState::defineControl(const std::string& name, std::vector<int> keyCodes) {
    for (auto& [n, k] : controls_)
        if (n == name) {
            k = std::move(keyCodes);
            return;
        }
    controls_.emplace_back(name, std::move(keyCodes));
}

std::vector<int> InputState::keysOf(const std::string& control) const {
    for (const auto& [n, k] : controls_)
        if (n == control) return k;
    // An unknown control has no keys: the questions answer false and the simulated presses do
    // nothing.
    return {};
}

void InputState::simulateKeyPress(const std::string& control) {
    auto k = keysOf(control);
    if (!k.empty()) keyDown(k.front());
}

void InputState::simulateKeyRelease(const std::string& control) {
    auto k = keysOf(control);
    if (!k.empty() && keysDown_.count(k.front())) keyUp(k.front());
}

bool InputState::isKeyDown(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysDown_.count(k)) return true;
    return false;
}

bool InputState::isKeyPressed(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysPressed_.count(k)) return true;
    return false;
}

bool InputState::isKeyReleased(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysReleased_.count(k)) return true;
    return false;
}

// ---------------------------------------------------------------- what the platform hands on

void InputState::pointerMove(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    pointer_.x = x;
    pointer_.y = y;
}

void InputState::pointerDown(double x, double y) {
    // A press with a position that is not finite still counts, at the last good position.
    pointerMove(x, y);
    // A second press without a release between leaves no new mark. A press and release within one
    // step leave both marks, so a quick click is not lost.
    if (!pointer_.down) {
        pointer_.down = true;
        pointer_.pressed = true;
    }
}

void InputState::pointerUp(double x, double y) {
    pointerMove(x, y);
    if (pointer_.down) {
        pointer_.down = false;
        pointer_.released = true;
    }
}

void InputState::keyDown(int keyCode) {
    // insert reports true only for a key not yet held, so a held key's repeats are not new
    // presses.
    if (keysDown_.insert(keyCode).second) keysPressed_.insert(keyCode);
}

void InputState::keyUp(int keyCode) {
    if (keysDown_.erase(keyCode)) keysReleased_.insert(keyCode);
}

void InputState::accelerometer(double gx, double gy) {
    if (!std::isfinite(gx) || !std::isfinite(gy)) return;
    pendingAccelX_ = gx;
    pendingAccelY_ = gy;
}

void InputState::joystick(int stick, double directionDeg, double distance) {
    joystick_.read(stick, directionDeg, distance);
}

// ---------------------------------------------------------------- the end of a step

void InputState::endStep() {
    pointer_.pressed = false;
    pointer_.released = false;
    keysPressed_.clear();
    keysReleased_.clear();
    // Tilt changes only here, so both axes hold still for a whole step.
    accelX_ = pendingAccelX_;
    accelY_ = pendingAccelY_;
}

}  // namespace mw
