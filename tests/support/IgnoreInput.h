// An input sink that drops everything: for tests that pump a window's events and care only
// about what else the pump does.
#pragma once

#include "engine/InputSink.h"

namespace mw::testinput {

struct IgnoreInput : InputSink {
    void pointerMove(double, double) override {}
    void pointerDown(double, double) override {}
    void pointerUp(double, double) override {}
    void keyDown(int) override {}
    void keyUp(int) override {}
    void accelerometer(double, double) override {}
    void joystick(int, double, double) override {}
};

}  // namespace mw::testinput
