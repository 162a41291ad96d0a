/*
 * Keeps the state that scripts read and change on actors and regions, and passes what concerns the
 * whole scene to the engine: killing, anchoring, pointer tests, groups and message routing.
 * Numeric setters drop NaN and infinity before storing anything; those for position, velocity,
 * angle and gravity then sync the physics side. Pushes, impulses and timed tweens are only
 * recorded here, not applied. Behaviours are found by scanning the actor's records for a matching
 * name.
 */
#include "engine/Actor.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Script.h"

namespace mw {

namespace {
// Needed because setVelocity takes degrees, while std::cos and std::sin take radians.
constexpr double kDegToRad = 0.01745329251994278;

// True means the caller must return at once, which leaves the old state in place with a log line
// as the only trace.
bool refuse(const char* what, double v) {
    if (std::isfinite(v)) return false;
    Log::line(std::string("Refused a non-finite value for ") + what);
    return true;
}
}  // namespace

// The type must not be null. The label fallback reads type_, not the moved-from parameter, which
// works because type_ is declared, and so initialised, before label_.
Actor::Actor(Engine* engine, ActorTypePtr type, int number, const std::string& label)
    : engine_(engine), type_(std::move(type)), number_(number), label_(label.empty() ? type_->label : label) {
    w_ = type_->width;
    h_ = type_->height;
    ignoreGravity_ = type_->ignoreGravity;
    // With no default named, the first listed animation is taken; a type without animations leaves
    // the name empty.
    animation_ = type_->defaultAnimation.empty() && !type_->animations.empty() ? type_->animations.front()
                                                                                : type_->defaultAnimation;
}

void Actor::setX(double x) {
    if (refuse("x", x)) return;
    x_ = x;
    // An explicit position ends a running moveBy on both axes, so setting x also stops its y
    // movement.
    moveTween_.active = false;
    engine_->physics().sync(*this);
}

void Actor::setY(double y) {
    if (refuse("y", y)) return;
    y_ = y;
    moveTween_.active = false;
    engine_->physics().sync(*this);
}

void Actor::setLocation(double x, double y) {
    if (refuse("location", x) || refuse("location", y)) return;
    setX(x);
    setY(y);
}

// Scene position minus the scroll: x 500 with the screen at 300 gives 200. Anchored actors already
// hold screen pixels.
double Actor::getScreenX() const { return anchored_ ? x_ : x_ - engine_->screenX(); }
double Actor::getScreenY() const { return anchored_ ? y_ : y_ - engine_->screenY(); }

void Actor::setXVelocity(double v) {
    if (refuse("x velocity", v)) return;
    vx_ = v;
    engine_->physics().sync(*this);
}

void Actor::setYVelocity(double v) {
    if (refuse("y velocity", v)) return;
    vy_ = v;
    engine_->physics().sync(*this);
}

// Direction 0 points along +x and 90 along +y, so 90 degrees at speed 10 gives vx about 0 and vy
// 10.
void Actor::setVelocity(double directionDeg, double speed) {
    if (refuse("direction", directionDeg) || refuse("speed", speed)) return;
    vx_ = speed * std::cos(directionDeg * kDegToRad);
    vy_ = speed * std::sin(directionDeg * kDegToRad);
    engine_->physics().sync(*this);
}

void Actor::setAngle(double radians) {
    if (refuse("angle", radians)) return;
    angle_ = radians;
    engine_->physics().sync(*this);
}

void Actor::setAngularVelocity(double r) {
    if (refuse("angular velocity", r)) return;
    angularVelocity_ = r;
    engine_->physics().sync(*this);
}

void Actor::push(double dirX, double dirY, double magnitude) {
    if (refuse("push", dirX) || refuse("push", dirY) || refuse("push", magnitude)) return;
    double len = std::hypot(dirX, dirY);
    // A zero direction has no unit vector; returning here avoids dividing by zero.
    if (len == 0) return;
    // Only the direction of the vector counts, not its length: (3, 4) with magnitude 10 adds 6 and
    // 8. Repeated pushes add up.
    forceX_ += dirX / len * magnitude;
    forceY_ += dirY / len * magnitude;
}

void Actor::applyImpulse(double dirX, double dirY, double magnitude) {
    if (refuse("impulse", dirX) || refuse("impulse", dirY) || refuse("impulse", magnitude)) return;
    double len = std::hypot(dirX, dirY);
    if (len == 0) return;
    // Normalised as in push, but summed apart from the forces.
    impulseX_ += dirX / len * magnitude;
    impulseY_ += dirY / len * magnitude;
}

void Actor::setIgnoreGravity(bool on) {
    ignoreGravity_ = on;
    engine_->physics().sync(*this);
}

void Actor::setScale(double sx, double sy) {
    if (refuse("scale", sx) || refuse("scale", sy)) return;
    scaleX_ = sx;
    scaleY_ = sy;
    // Stops a running growTo, which would otherwise compete with the scale just set. Width and
    // height stay unscaled.
    growTween_.active = false;
}

void Actor::growTo(double sx, double sy, double seconds, Easing) {
    if (refuse("scale", sx) || refuse("scale", sy) || refuse("tween duration", seconds)) return;
    if (seconds <= 0) {
        setScale(sx, sy);
        return;
    }
    // Starts from the current scale and replaces any grow still running; seconds become
    // milliseconds to match timeMs().
    growTween_ = {true, engine_->timeMs(), seconds * 1000, scaleX_, scaleY_, sx, sy};
}

void Actor::moveBy(double dx, double dy, double seconds, Easing) {
    if (refuse("move", dx) || refuse("move", dy) || refuse("tween duration", seconds)) return;
    if (seconds <= 0) {
        x_ += dx;
        y_ += dy;
        engine_->physics().sync(*this);
        return;
    }
    // The target is fixed now, relative to the current position: x 100 with dx 50 over 2 seconds
    // runs from 100 to 150 in 2000 ms.
    moveTween_ = {true, engine_->timeMs(), seconds * 1000, x_, y_, x_ + dx, y_ + dy};
}

void Actor::setAnimation(const std::string& name) {
    for (const auto& a : type_->animations)
        if (a == name) {
            animation_ = name;
            return;
        }
}

void Actor::anchorToScreen() { engine_->anchor(*this); }

// A type marked as not pausable keeps reporting false while the engine is paused.
bool Actor::isPaused() const { return engine_->isPaused() && type_->pausable; }

GroupPtr Actor::getGroup() const { return engine_->getGroup(type_->group); }

// shared_from_this needs the actor to be owned by a shared_ptr already, so this cannot be called
// during construction.
void Actor::die() { engine_->killActor(shared_from_this()); }

// Switches every record of that name, whereas isBehaviorEnabled and say stop at the first.
void Actor::enableBehavior(const std::string& name) {
    for (auto& b : behaviors_)
        if (b->name == name) b->enabled = true;
}

void Actor::disableBehavior(const std::string& name) {
    for (auto& b : behaviors_)
        if (b->name == name) b->enabled = false;
}

bool Actor::isBehaviorEnabled(const std::string& name) const {
    for (const auto& b : behaviors_)
        if (b->name == name) return b->enabled;
    return false;
}

bool Actor::hasBehavior(const std::string& name) const {
    for (const auto& b : behaviors_)
        if (b->name == name) return true;
    return false;
}

Value Actor::say(const std::string& behaviorName, const std::string& message, const Value& args) {
    for (auto& b : behaviors_)
        if (b->name == behaviorName) return Engine::route(b, message, args);
    return Value::null();
}

void Actor::shout(const std::string& message, const Value& args) {
    // Iterates a copy, so a handler that changes behaviors_ cannot invalidate the loop, and each
    // record stays alive until its turn.
    auto copy = behaviors_;
    for (auto& b : copy) Engine::route(b, message, args);
}

void Actor::setValue(const std::string& behaviorName, const std::string& field, const Value& v) {
    // Records without a script are passed over; if none is left to take the value, it is dropped
    // with a warning.
    for (auto& b : behaviors_)
        if (b->name == behaviorName && b->script) {
            b->script->setAttribute(field, v);
            return;
        }
    Log::line("Warning: behavior " + behaviorName + " does not exist on actor " + label_);
}

Value Actor::getValue(const std::string& behaviorName, const std::string& field) const {
    for (const auto& b : behaviors_)
        if (b->name == behaviorName && b->script) return b->script->getAttribute(field);
    return Value::null();
}

Value Actor::getActorValue(const std::string& name) const {
    // Uses find, not operator[], so reading an unknown name adds no entry to the map.
    auto it = actorValues_.find(name);
    return it == actorValues_.end() ? Value::null() : it->second;
}

void Actor::setActorValue(const std::string& name, const Value& v) { actorValues_[name] = v; }

bool Actor::isMouseOver() const { return engine_->pointerOver(*this); }
// The button flag is tested first, so the hit test runs only when it is set.
bool Actor::isMousePressed() const { return engine_->input().pointer().pressed && isMouseOver(); }
bool Actor::isMouseReleased() const { return engine_->input().pointer().released && isMouseOver(); }
bool Actor::isMouseDown() const { return engine_->input().pointer().down && isMouseOver(); }

// ---- regions ----

Region::Region(Engine* engine, const RegionPlacement& p)
    : engine_(engine), number_(p.number), label_(p.label), x_(p.x), y_(p.y), w_(p.width), h_(p.height) {}

void Region::setLocation(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Log::line("Refused a non-finite region location");
        return;
    }
    x_ = x;
    y_ = y;
}

bool Region::containsActor(const ActorPtr& a) const {
    // The list holds weak pointers, so a region does not keep its actors alive; a match means the
    // same actor object.
    for (const auto& w : inside_)
        if (w.lock() == a) return true;
    return false;
}

bool isOfType(const ActorPtr& other, const ActorTypePtr& t) {
    if (!other || !t) return false;
    if (other->getType() == t) return true;
    auto g = other->getGroup();
    // The two pointers have different types, so their plain addresses are compared.
    return g && static_cast<const void*>(g.get()) == static_cast<const void*>(t.get());
}

}  // namespace mw
