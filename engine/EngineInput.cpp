// Input: named controls, keys, the pointer, tilt and the joystick.
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineDetail.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace mw {

// ---------------------------------------------------------------- input

void Engine::defineControl(const std::string& name, std::vector<int> keyCodes) {
    // Defining a name again replaces its keys in place, so each control name occurs once in the
    // list.
    for (auto& [n, k] : controls_)
        if (n == name) {
            k = std::move(keyCodes);
            return;
        }
    controls_.emplace_back(name, std::move(keyCodes));
}

std::vector<int> Engine::keysOf(const std::string& control) const {
    for (const auto& [n, k] : controls_)
        if (n == control) return k;
    // An unknown control has no keys, so the queries below answer false and the simulated presses
    // do nothing.
    return {};
}

void Engine::simulateKeyPress(const std::string& control) {
    auto k = keysOf(control);
    // Only the control's first key is simulated, by the same path as a real key, so pressing it
    // while it is held adds no new press.
    if (!k.empty()) keyDown(k.front());
}

void Engine::simulateKeyRelease(const std::string& control) {
    auto k = keysOf(control);
    if (!k.empty() && keysDown_.count(k.front())) keyUp(k.front());
}

bool Engine::isKeyDown(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysDown_.count(k)) return true;
    return false;
}

bool Engine::isKeyPressed(const std::string& control) const {
    // One key is enough: a second key of the same control counts as a press even while the first
    // is held.
    for (int k : keysOf(control))
        if (keysPressed_.count(k)) return true;
    return false;
}

bool Engine::isKeyReleased(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysReleased_.count(k)) return true;
    return false;
}

void Engine::pointerMove(double x, double y) {
    // A bad position is dropped and the last good one stays; pointerDown and pointerUp still
    // register their button change there.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    pointer_.x = x;
    pointer_.y = y;
}

void Engine::pointerDown(double x, double y) {
    pointerMove(x, y);
    // Repeated downs without an up between them give one press.
    if (!pointer_.down) {
        pointer_.down = true;
        pointer_.pressed = true;
    }
}

void Engine::pointerUp(double x, double y) {
    pointerMove(x, y);
    if (pointer_.down) {
        pointer_.down = false;
        // pressed is left set, so a click shorter than a step shows both flags.
        pointer_.released = true;
    }
}

void Engine::keyDown(int keyCode) {
    // Key repeat is filtered here: inserting a key already held reports no insertion, so no new
    // press is recorded.
    if (keysDown_.insert(keyCode).second) keysPressed_.insert(keyCode);
}

void Engine::keyUp(int keyCode) {
    if (keysDown_.erase(keyCode)) keysReleased_.insert(keyCode);
}

void Engine::accelerometer(double gx, double gy) {
    // One bad axis discards the whole reading, so the pending pair comes from a single sample.
    if (!std::isfinite(gx) || !std::isfinite(gy)) return;
    pendingAccelX_ = gx;
    pendingAccelY_ = gy;
}

void Engine::joystick(int stick, double directionDeg, double distance) { joystick_.read(stick, directionDeg, distance); }

}  // namespace mw
