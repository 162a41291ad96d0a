/*
 * Keeps the settings and readings of two sticks, numbered from 1 outside and from 0 in the arrays.
 * Other numbers are ignored by the setters and read as 0. A reading is stored even while its stick
 * is disabled, and shows once the stick is enabled.
 */
#include "engine/JoystickController.h"

#include <cmath>

namespace mw {

void JoystickController::enable(int n) {
    if (valid(n)) sticks_[n - 1].enabled = true;
}
void JoystickController::setStyle(int n, int style) {
    if (valid(n)) sticks_[n - 1].style = style;
}
void JoystickController::setX(int n, double x) {
    if (valid(n)) sticks_[n - 1].x = x;
}
void JoystickController::setY(int n, double y) {
    if (valid(n)) sticks_[n - 1].y = y;
}

double JoystickController::getDirection(int n) const { return valid(n) && sticks_[n - 1].enabled ? direction_[n - 1] : 0; }
double JoystickController::getDistance(int n) const { return valid(n) && sticks_[n - 1].enabled ? distance_[n - 1] : 0; }

const JoystickController::Stick& JoystickController::stick(int n) const {
    // Static because a reference to it is returned; a wrong number thus gets a disabled stick with
    // default settings.
    static const Stick none{};
    return valid(n) ? sticks_[n - 1] : none;
}

void JoystickController::read(int n, double directionDeg, double distance) {
    if (!valid(n) || !std::isfinite(directionDeg) || !std::isfinite(distance)) return;
    direction_[n - 1] = directionDeg;
    distance_[n - 1] = distance;
}

void JoystickController::reset() { *this = JoystickController{}; }

}  // namespace mw
