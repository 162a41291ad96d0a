#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace mw {

namespace {
// one velocity unit moves an actor 10 pixels per second
constexpr double kPxPerUnit = 10.0;

bool finite(double v) { return std::isfinite(v); }
}  // namespace

struct Physics::Impl {};

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>()), engine_(engine) {}
Physics::~Physics() = default;

void Physics::reset(double gravityX, double gravityY) {
    gx_ = finite(gravityX) ? gravityX : 0;
    gy_ = finite(gravityY) ? gravityY : 0;
}

void Physics::add(const ActorPtr&) {}
void Physics::remove(Actor&) {}
void Physics::sync(Actor&) {}

std::vector<Contact> Physics::step(const std::vector<ActorPtr>& actors, double dtMs) {
    const double dt = dtMs / 1000.0;
    for (const auto& p : actors) {
        Actor& a = *p;
        if (!a.alive_ || a.physicsMode() == 2) continue;
        if (!a.ignoreGravity_ && !a.anchored_) {
            a.vx_ += gx_ * dt;
            a.vy_ += gy_ * dt;
        }
        a.x_ += a.vx_ * kPxPerUnit * dt;
        a.y_ += a.vy_ * kPxPerUnit * dt;
        a.angle_ += a.angularVelocity_ * dt;
        a.forceX_ = a.forceY_ = a.impulseX_ = a.impulseY_ = 0;
    }
    std::vector<Contact> out;
    const GameData& d = engine_.data();
    for (size_t i = 0; i < actors.size(); ++i) {
        const Actor& a = *actors[i];
        if (!a.alive_ || a.physicsMode() == 2) continue;
        for (size_t j = i + 1; j < actors.size(); ++j) {
            const Actor& b = *actors[j];
            if (!b.alive_ || b.physicsMode() == 2) continue;
            if (!d.groupsCollide(a.type_->group, b.type_->group)) continue;
            double ox = std::min(a.x_ + a.w_, b.x_ + b.w_) - std::max(a.x_, b.x_);
            double oy = std::min(a.y_ + a.h_, b.y_ + b.h_) - std::max(a.y_, b.y_);
            if (ox < 0 || oy < 0 || (ox == 0 && oy == 0)) continue;
            Contact c{actors[i], actors[j]};
            if (ox < oy) {
                (b.x_ + b.w_ / 2 < a.x_ + a.w_ / 2 ? c.aLeft : c.aRight) = true;
            } else {
                (b.y_ + b.h_ / 2 < a.y_ + a.h_ / 2 ? c.aTop : c.aBottom) = true;
            }
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace mw
