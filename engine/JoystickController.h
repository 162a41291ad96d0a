// The on-screen joystick stand-in: two sticks, enabled and placed by the scene's behaviours,
// and the readings the platform's input gives them (direction in degrees counterclockwise
// from right, distance). Both sticks go with their scene.
#pragma once

namespace mw {

class JoystickController {
public:
    enum Style { Static = 0, Absolute = 1 };
    struct Stick {
        bool enabled = false;
        int style = Absolute;
        double x = 0, y = 0;
    };

    void enable(int n);
    void setStyle(int n, int style);
    void setX(int n, double x);
    void setY(int n, double y);
    // A stick that is not enabled reads 0.
    double getDirection(int n) const;
    double getDistance(int n) const;
    const Stick& stick(int n) const;

    // The input of stick 1 or 2; anything else, or a reading that is not a number, is dropped.
    void read(int n, double directionDeg, double distance);
    // Both sticks removed and their readings cleared (as a scene ends).
    void reset();

private:
    static bool valid(int n) { return n == 1 || n == 2; }
    Stick sticks_[2];
    double direction_[2] = {0, 0}, distance_[2] = {0, 0};
};

}  // namespace mw
