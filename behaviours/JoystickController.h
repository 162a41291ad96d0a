// The on-screen joystick stand-in: two sticks, enabled and placed by the game, read from the
// engine's joystick input (direction in degrees counterclockwise from right, distance).
#pragma once

namespace mw {

class Engine;

class JoystickController {
public:
    enum Style { Static = 0, Absolute = 1 };
    struct Stick {
        bool enabled = false;
        int style = Absolute;
        double x = 0, y = 0;
    };

    static void enable(int n);
    static void setStyle(int n, int style);
    static void setX(int n, double x);
    static void setY(int n, double y);
    // A stick that is not enabled reads 0.
    static double getDirection(int n);
    static double getDistance(int n);
    // Both sticks removed (at the end of a scene, and in tests).
    static void reset();
    static const Stick& stick(int n);
    // The engine read from; Engine::current() when none is set.
    static void setEngine(const Engine* e);

private:
    static Stick* at(int n);
};

}  // namespace mw
