// The keys that stand in for an accelerometer on a machine without one. I and K tilt the
// device's x axis (- and +), J and L its y axis; while the running scene steers by tilt (the
// flying games) the arrow keys do the same, laid out alike: Up as I, Down as K, Left as J,
// Right as L. In the flying games that steers the plane up, down, left and right.
//
// A held key's tilt grows: it starts at a third of the full tilt and reaches it 400 ms later.
// A tap is then a small move (a 100 ms tap moves the plane 8 pixels where the full tilt would
// move it 21), while a key held on still reaches the full speed within the time a dodge takes.
// Two keys of one axis cancel out.
//
// No SDL here: keys are the game's key codes, time is whatever clock the caller keeps (the
// window's, or a test's simulated one).
#pragma once

#include <map>

namespace mw {

class TiltKeys {
public:
    struct Ramp {
        double startG = 0.1;   // the tilt of a key just pressed
        double fullG = 0.3;    // the most a key tilts
        double rampMs = 400;   // from the one to the other, held
    };

    TiltKeys() = default;
    explicit TiltKeys(Ramp ramp) : ramp_(ramp) {}

    // A key went down or up at nowMs, `steering` while the running scene steers by tilt.
    // True when the key is done with here: an arrow that steers presses no control (in the
    // duel "up" is the enemy's trigger). The letters tilt and still go on as keys.
    bool key(int gameKey, bool down, bool steering, double nowMs);
    void releaseAll() { held_.clear(); }
    // The tilt at nowMs, in g along the device's x and y.
    void tilt(double nowMs, double& gx, double& gy) const;

private:
    static bool tilts(int gameKey, bool arrows);
    double keyTilt(int gameKey, double nowMs) const;
    Ramp ramp_;
    std::map<int, double> held_;  // game key code -> when it went down
};

}  // namespace mw
