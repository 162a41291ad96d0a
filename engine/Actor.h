// Actors and regions of the running scene, reached by their number in the layout.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameData.h"
#include "engine/Value.h"

namespace mw {

class Engine;
class Script;
struct Behavior;
struct Collision;
class G;

// Linear easing, the stand-in for the tween library's Linear.easeNone.
enum class Easing { Linear };
namespace Linear {
constexpr Easing easeNone = Easing::Linear;
}

struct Collision {
    ActorPtr thisActor, otherActor;
    ActorPtr actorA, actorB;
    bool thisFromLeft = false, thisFromRight = false, thisFromTop = false, thisFromBottom = false;
    bool otherFromLeft = false, otherFromRight = false, otherFromTop = false, otherFromBottom = false;
};

struct Tween {
    bool active = false;
    double startMs = 0, durationMs = 0;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
};

// One listener on an actor or the scene; owner is the script whose init (or body) registered it.
template <class Fn>
struct Listener {
    std::weak_ptr<Script> owner;
    Fn fn;
};

class Actor : public std::enable_shared_from_this<Actor> {
public:
    Actor(Engine* engine, ActorTypePtr type, int number, const std::string& label);

    int number() const { return number_; }  // -1 for actors created at run time
    const std::string& typeName() const { return type_->name; }
    const std::string& label() const { return label_; }

    // position: top-left corner in scene pixels (screen pixels when anchored)
    double getX() const { return x_; }
    double getY() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setLocation(double x, double y);  // refused whole when either coordinate is not finite
    double getWidth() const { return w_; }
    double getHeight() const { return h_; }
    double getXCenter() const { return x_ + w_ / 2; }
    double getYCenter() const { return y_ + h_ / 2; }
    // position relative to the screen's top-left
    double getScreenX() const;
    double getScreenY() const;

    // velocity: one unit moves 10 pixels per second
    double getXVelocity() const { return vx_; }
    double getYVelocity() const { return vy_; }
    void setXVelocity(double v);
    void setYVelocity(double v);
    void setVelocity(double directionDeg, double speed);
    double getAngle() const { return angle_; }  // radians
    void setAngle(double radians);
    double getAngularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(double radiansPerSec);
    void push(double dirX, double dirY, double magnitude);
    void applyImpulse(double dirX, double dirY, double magnitude);
    bool ignoresGravity() const { return ignoreGravity_; }
    void setIgnoreGravity(bool on);

    // drawing
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    void setScale(double sx, double sy);
    void growTo(double sx = 1, double sy = 1, double seconds = 1, Easing e = Linear::easeNone);
    void moveBy(double dx, double dy, double seconds = 1, Easing e = Linear::easeNone);
    const std::string& getAnimation() const { return animation_; }
    void setAnimation(const std::string& name);  // unknown names leave it unchanged
    bool isDrawing() const { return drawing_; }
    void enableActorDrawing() { drawing_ = true; }
    void disableActorDrawing() { drawing_ = false; }
    Layer layer() const { return layer_; }
    double alpha() const { return alpha_; }
    void setAlpha(double a) { alpha_ = a; }

    // the screen layer and simulation marks
    void anchorToScreen();
    bool isAnchored() const { return anchored_; }
    void makeAlwaysSimulate(bool on = true) { alwaysSimulate_ = on; }
    bool isAlwaysSimulated() const { return alwaysSimulate_; }
    bool isPaused() const;

    // type and group
    ActorTypePtr getType() const { return type_; }
    GroupPtr getGroup() const;
    int physicsMode() const { return type_->physicsMode; }

    // life
    bool isAlive() const { return alive_; }
    bool isDead() const { return !alive_; }
    void die();  // killed: when-killed listeners run, then it leaves

    // behaviours on this actor
    void enableBehavior(const std::string& name);
    void disableBehavior(const std::string& name);
    bool isBehaviorEnabled(const std::string& name) const;
    bool hasBehavior(const std::string& name) const;
    Value say(const std::string& behaviorName, const std::string& message, const Value& args = Value::none());
    void shout(const std::string& message, const Value& args = Value::none());
    void setValue(const std::string& behaviorName, const std::string& field, const Value& v);
    Value getValue(const std::string& behaviorName, const std::string& field) const;
    Value getActorValue(const std::string& name) const;
    void setActorValue(const std::string& name, const Value& v);

    // pointer
    bool isMouseOver() const;
    bool isMousePressed() const;
    bool isMouseReleased() const;
    bool isMouseDown() const;
    int lastMouseState() const { return mouseState_; }

    Engine& engine() const { return *engine_; }
    const std::vector<std::shared_ptr<Behavior>>& behaviors() const { return behaviors_; }

private:
    friend class Engine;
    friend class FrameBuilder;
    friend class Script;
    friend class Physics;
    Engine* engine_;
    ActorTypePtr type_;
    int number_;
    std::string label_;
    double x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    double vx_ = 0, vy_ = 0, angle_ = 0, angularVelocity_ = 0;
    double forceX_ = 0, forceY_ = 0;  // pushes of this step
    double impulseX_ = 0, impulseY_ = 0;
    bool ignoreGravity_ = true;
    double scaleX_ = 1, scaleY_ = 1;
    double alpha_ = 1;
    Tween growTween_, moveTween_;
    std::string animation_;
    bool drawing_ = true;
    Layer layer_ = Layer::Front;
    long long order_ = 0;  // drawing order inside its layer / the screen layer
    bool anchored_ = false;
    bool alwaysSimulate_ = false;
    bool alive_ = true;
    bool recyclePending_ = false;
    bool moved_ = false;  // position set by a script this step (physics body must follow)
    int mouseState_ = 0;
    std::map<std::string, Value> actorValues_;
    std::vector<std::shared_ptr<Behavior>> behaviors_;  // records: behaviours, then the sheet

    // listeners bound to this actor, in registration order
    std::vector<Listener<std::function<void(double)>>> updated_;
    std::vector<Listener<std::function<void(int)>>> mouseOver_;
    std::vector<Listener<std::function<void()>>> created_;
    std::vector<Listener<std::function<void(const Collision&)>>> collision_;
    std::vector<Listener<std::function<void()>>> killed_;
    std::vector<Listener<std::function<void(G&, double, double)>>> drawing_listeners_;
    void* body_ = nullptr;  // physics body, owned by Physics
};

class Region : public std::enable_shared_from_this<Region> {
public:
    Region(Engine* engine, const RegionPlacement& p);
    int number() const { return number_; }
    const std::string& label() const { return label_; }
    double getX() const { return x_; }
    double getY() const { return y_; }
    double getWidth() const { return w_; }
    double getHeight() const { return h_; }
    double getXCenter() const { return x_ + w_ / 2; }
    double getYCenter() const { return y_ + h_ / 2; }
    void setLocation(double x, double y);
    void setX(double x) { setLocation(x, y_); }
    void setY(double y) { setLocation(x_, y); }
    bool isAlive() const { return alive_; }
    bool containsActor(const ActorPtr& a) const;
    int lastMouseState() const { return mouseState_; }

private:
    friend class Engine;
    friend class FrameBuilder;
    friend class Script;
    Engine* engine_;
    int number_;
    std::string label_;
    double x_, y_, w_, h_;
    bool alive_ = true;
    int mouseState_ = 0;
    std::vector<std::weak_ptr<Actor>> inside_;
    std::vector<Listener<std::function<void(int)>>> mouseOver_;
    std::vector<Listener<std::function<void(ActorPtr)>>> enters_;
};

// Passes exactly when `other` is of type `t` (else its group is `t`, which a group never is).
bool isOfType(const ActorPtr& other, const ActorTypePtr& t);

}  // namespace mw
