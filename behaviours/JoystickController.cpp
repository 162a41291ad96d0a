/*
 * Keeps two joystick slots and the engine pointer as state shared by the whole program, and
 * answers direction and distance from the engine's input. Sticks are numbered 1 and 2; setters
 * ignore other numbers and reads give 0.
 */
#include "behaviours/JoystickController.h"

#include "engine/Engine.h"

namespace mw {

namespace {
JoystickController::Stick gSticks[2];
const Engine* gEngine = nullptr;
// The engine is looked up on each read, so a change of current engine is followed unless
// setEngine() has fixed one.
const Engine* source() { return gEngine ? gEngine : Engine::current(); }
}  // namespace

// Stick 1 is gSticks[0] and stick 2 is gSticks[1]; 0 or 3 gives null, which callers must check.
JoystickController::Stick* JoystickController::at(int n) { return n == 1 || n == 2 ? &gSticks[n - 1] : nullptr; }

void JoystickController::enable(int n) {
    if (Stick* s = at(n)) s->enabled = true;
}
void JoystickController::setStyle(int n, int style) {
    if (Stick* s = at(n)) s->style = style;
}
void JoystickController::setX(int n, double x) {
    if (Stick* s = at(n)) s->x = x;
}
void JoystickController::setY(int n, double y) {
    if (Stick* s = at(n)) s->y = y;
}

double JoystickController::getDirection(int n) {
    const Stick* s = at(n);
    const Engine* e = source();
    // The engine is asked with the stick number, not the array index.
    return s && s->enabled && e ? e->joystickDirection(n) : 0;
}

double JoystickController::getDistance(int n) {
    const Stick* s = at(n);
    const Engine* e = source();
    return s && s->enabled && e ? e->joystickDistance(n) : 0;
}

// Style and position return to their defaults too, but the engine given to setEngine() stays.
void JoystickController::reset() {
    gSticks[0] = Stick{};
    gSticks[1] = Stick{};
}

const JoystickController::Stick& JoystickController::stick(int n) {
    static const Stick none{};
    const Stick* s = at(n);
    return s ? *s : none;
}

// Only the pointer is kept, so pass null before that engine is destroyed.
void JoystickController::setEngine(const Engine* e) { gEngine = e; }

}  // namespace mw
