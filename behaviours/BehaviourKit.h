// Small helpers shared by the behaviour classes.
#pragma once

#include <functional>
#include <string>

#include "engine/Script.h"

namespace mw::kit {

constexpr double kRadToDeg = 57.29577951308402;
constexpr double kDegToRad = 0.01745329251994278;
constexpr double kPi = 3.141592653589793;

// A text attribute with no value reads "null" where it names an animation or joins a text.
inline std::string orNull(const OptText& t) { return t ? *t : std::string("null"); }

// A control with no name, or a name no input control bears, is never held.
inline bool held(const Script& s, const OptText& control) { return control && s.isKeyDown(*control); }

// +1 for the `plus` control held, -1 for `minus`, 0 for both or neither.
inline double axis(const Script& s, const OptText& plus, const OptText& minus) {
    return (held(s, plus) ? 1 : 0) - (held(s, minus) ? 1 : 0);
}

// The attribute-change notification after an own write of a field.
inline void changed(Script& s, const char* field, double v) { s.propertyChanged(field, Value::boxNumber(v)); }
inline void changed(Script& s, const char* field, bool v) { s.propertyChanged(field, Value(v)); }
inline void changed(Script& s, const char* field, const OptText& v) { s.propertyChanged(field, Value::fromOptText(v)); }
inline void changed(Script& s, const char* field, const Value& v) { s.propertyChanged(field, v); }

// A custom event: a message that takes nothing and answers nothing.
inline void event(Script& s, const std::string& name, std::function<void()> fn) {
    s.addMessage(name, [fn = std::move(fn)](const ListPtr&) {
        fn();
        return Value::null();
    });
}

// Every actor behaviour maps "Actor" to its owner.
inline void bindActor(ActorScript& s, Value& slot) {
    s.attribute("Actor", "actor", &slot, AttrKind::Actor, Value(s.actor));
}

// Debug lines are drawn only in a scene whose "Game Debugger" has "_Enabled" true
// (a boolean true, the number 1 or the text "true").
bool debuggerEnabled(const Script& s);
// Takes the debugger's colour and thickness into the drawing context.
void debuggerStroke(const Script& s, G& g);
// A debug line between two screen points, in the debugger's stroke, when the debugger is on.
void debugLine(const Script& s, G& g, double x1, double y1, double x2, double y2);

// Moves the camera there; a point that is not finite leaves it where it is.
void placeCamera(const Script& s, double x, double y);

// The length of the screen's diagonal.
double screenDiagonal(const Script& s);

// A count taken from a number attribute: cut toward zero, NaN and infinities count as 0,
// and more than `cap` is held to `cap` (logged), so bad data cannot hang a step.
long long countOf(double v, long long cap, const std::string& what);

// A drawing coordinate that is always a finite, representable number.
double drawCoord(double v);

}  // namespace mw::kit
