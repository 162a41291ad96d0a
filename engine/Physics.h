// Moves actors each 10 ms step and finds their contacts. Full-physics actors (mode 0) are
// bodies in a Box2D world; simple-physics actors (mode 1) move by velocity alone.
//
// Units: the world runs at 10 pixels to the metre, so one actor velocity unit (10 px/s) is
// exactly 1 m/s and the scene's gravity (velocity units per second) is Box2D's m/s^2.
// `push` magnitudes are newtons and `applyImpulse` magnitudes newton-seconds on a body whose
// mass (kg) is its type's; a type of mass 0 (or less) is a static body that nothing moves.
// Box2D caps a body's speed at 2 m per step, i.e. 200 velocity units.
#pragma once

#include <memory>
#include <vector>

#include "engine/Actor.h"

namespace mw {

struct Contact {
    ActorPtr a, b;
    // sides of a that b touches (a was touched on its left, ...)
    bool aLeft = false, aRight = false, aTop = false, aBottom = false;
};

class Physics {
public:
    explicit Physics(const GameData& data);  // its collision groups and actor types
    ~Physics();
    // A new scene: gravity in the scene's units (pixels per second squared / 10), and the
    // scene's layout, whose bodies are all expected.
    void reset(double gravityX, double gravityY, const std::vector<ActorPlacement>& placed = {});
    void add(const ActorPtr& a);
    void remove(Actor& a);
    // The actor's position, velocity or angle was set by a script: the body follows.
    void sync(Actor& a);
    // One 10 ms step: moves every actor (simulated or not) and returns this step's contacts.
    std::vector<Contact> step(const std::vector<ActorPtr>& actors, double dtMs);
    double gravityX() const { return gx_; }
    double gravityY() const { return gy_; }
    size_t bodyCount() const;  // full-physics bodies in the world
    size_t broadPhaseCount() const;  // those a body of a group they collide with can meet

    static constexpr double kPixelsPerMetre = 10.0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    const GameData& data_;
    double gx_ = 0, gy_ = 0;
};

}  // namespace mw
