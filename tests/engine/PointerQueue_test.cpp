/*
 * Plays scripts of window events, frame pumps and engine steps against the pointer queue and
 * compares what reached the engine, in order, with an expected log. play turns the words of a
 * script into pushes, deliveries and steps, and StepSink records moves, presses and releases
 * together with a mark for each step. The sink's step count goes into each delivery, which lets
 * the queue tell whether the engine has run since the last one.
 */
#include "engine/PointerQueue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/IgnoreInput.h"

namespace mw {
namespace {

// Records what reaches the engine; "|" marks each step the engine ran in between.
struct StepSink : testinput::IgnoreInput {
    std::ostringstream log;
    long long steps = 0;

    void pointerMove(double x, double y) override { put('M', x, y); }
    void pointerDown(double x, double y) override { put('D', x, y); }
    void pointerUp(double x, double y) override { put('U', x, y); }

    void put(char c, double x, double y) { log << c << x << ',' << y << ' '; }
    // Counts and marks together, so the number handed to deliver agrees with the bars in the log.
    void step() {
        ++steps;
        log << "| ";
    }
};

// A script of what happens in the window: "M x y", "D x y", "U x y" push an event, "p" is
// the frame's pump (the queue delivers), "s" an engine step.
void play(PointerQueue& q, StepSink& sink, const std::string& script) {
    // Words are split at white space. An op other than "p" or "s" takes the next two numbers as
    // its position.
    std::istringstream in(script);
    std::string op;
    while (in >> op) {
        if (op == "p") {
            q.deliver(sink, sink.steps);
        } else if (op == "s") {
            sink.step();
        } else {
            double x = 0, y = 0;
            in >> x >> y;
            q.push(op == "M" ? PointerEvent::Move : op == "D" ? PointerEvent::Down : PointerEvent::Up, x, y);
        }
    }
}

TEST(PointerQueue, SpacesPressesAndReleasesOutByStepsInOrder) {
    const struct { const char* name; const char* script; const char* engineSees; } rows[] = {
        {"a quick click where the pointer never was: a move, then the press, then the release",
         "D 10 20 U 10 20 p s p s p", "M10,20 | D10,20 | U10,20 "},
        {"a click where the pointer rested: the press at once, the release a step later",
         "M 5 5 p s D 5 5 U 5 5 p s p", "M5,5 | D5,5 | U5,5 "},
        {"a move and a click in one frame: the pointer rests a step before the press",
         "M 5 5 D 5 5 U 5 5 p s p s p", "M5,5 | D5,5 | U5,5 "},
        {"frames that run no step deliver nothing more", "D 10 20 U 10 20 p p s p p p s p p",
         "M10,20 | D10,20 | U10,20 "},
        {"frames of two steps: the tap is still two steps long", "D 1 2 U 1 2 p s s p s s p",
         "M1,2 | | D1,2 | | U1,2 "},
        {"a slow press passes as it came", "M 1 1 p s D 1 1 p s s s U 1 1 p", "M1,1 | D1,1 | | | U1,1 "},
        {"a drag: the moves wait out the press's step, then go together",
         "M 1 1 p s D 1 1 M 2 2 M 3 3 U 3 3 p s p", "M1,1 | D1,1 | M2,2 M3,3 U3,3 "},
        {"two quick clicks in one frame at two places", "D 1 1 U 1 1 D 9 9 U 9 9 p s p s p s p s p s p",
         "M1,1 | D1,1 | U1,1 | M9,9 | D9,9 | U9,9 "},
        {"a double click in one place", "M 4 4 p s D 4 4 U 4 4 D 4 4 U 4 4 p s p s p s p",
         "M4,4 | D4,4 | U4,4 | D4,4 | U4,4 "},
        {"moves alone go at once, every one of them", "M 1 1 M 2 2 M 3 3 p", "M1,1 M2,2 M3,3 "},
        {"a finger that slides before it lifts", "D 7 7 M 8 8 U 8 8 p s p s p", "M7,7 | D7,7 | M8,8 U8,8 "},
    };
    // In the drag row the press goes out at the first pump while both moves and the release wait;
    // one step later all three go together. The final check for an empty queue catches events that
    // were held back and never delivered.
    for (const auto& r : rows) {
        PointerQueue q;
        StepSink sink;
        play(q, sink, r.script);
        EXPECT_EQ(sink.log.str(), r.engineSees) << r.name;
        EXPECT_TRUE(q.empty()) << r.name;
    }
}

}  // namespace
}  // namespace mw
