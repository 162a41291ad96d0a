// Moves actors each 10 ms step and finds their contacts. Full-physics actors (mode 0) are
// bodies in a Box2D world; simple-physics actors (mode 1) move by velocity alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/Actor.h"

namespace mw {

class Engine;

struct Contact {
    ActorPtr a, b;
    // sides of a that b touches (a was touched on its left, ...)
    bool aLeft = false, aRight = false, aTop = false, aBottom = false;
};

class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    // A new scene: gravity in the scene's units (pixels per second squared / 10).
    void reset(double gravityX, double gravityY);
    void add(const ActorPtr& a);
    void remove(Actor& a);
    // The actor's position, velocity or angle was set by a script: the body follows.
    void sync(Actor& a);
    // One 10 ms step: moves every actor (simulated or not) and returns this step's contacts.
    std::vector<Contact> step(const std::vector<ActorPtr>& actors, double dtMs);
    double gravityX() const { return gx_; }
    double gravityY() const { return gy_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Engine& engine_;
    double gx_ = 0, gy_ = 0;
};

}  // namespace mw
