#include "engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/Log.h"

namespace mw {

namespace {

constexpr double kPx = Physics::kPixelsPerMetre;
// Anything beyond this (in pixels, velocity units or radians) is refused before it reaches
// Box2D: it would overflow its floats or wreck its broad phase.
constexpr double kLimit = 1e7;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr double kMinSidePx = 1.0;  // Box2D cannot build a box with no area

bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kLimit; }

std::uint64_t pairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

struct Box {
    double l, t, r, b;
};

// Which sides of a the box b touches: the axis of least overlap decides.
void sidesFromBoxes(const Box& a, const Box& b, Contact& c) {
    double ox = std::min(a.r, b.r) - std::max(a.l, b.l);
    double oy = std::min(a.b, b.b) - std::max(a.t, b.t);
    if (ox < oy) {
        (b.l + b.r < a.l + a.r ? c.aLeft : c.aRight) = true;
    } else {
        (b.t + b.b < a.t + a.b ? c.aTop : c.aBottom) = true;
    }
}

bool touching(const Box& a, const Box& b) {
    double ox = std::min(a.r, b.r) - std::max(a.l, b.l);
    double oy = std::min(a.b, b.b) - std::max(a.t, b.t);
    return ox >= 0 && oy >= 0 && (ox > 0 || oy > 0);  // corners alone do not touch
}

}  // namespace

// One full-physics actor. `pos`, `vel`, `angle` and `omega` are what the body and the actor
// last agreed on, so an actor that did not move keeps its exact (double) values.
struct BodyRec {
    std::weak_ptr<Actor> actor;
    Actor* raw = nullptr;
    b2Body* body = nullptr;
    int group = 0;
    // in the broad phase: only once a body of a group it collides with is in the scene
    b2Fixture* fixture = nullptr;
    b2FixtureDef fixtureDef;  // what the fixture is built from
    b2PolygonShape shape;
    bool dirty = true;
    bool held = false;
    // Its transform is the one Box2D's last step worked out from its centre, so a step that
    // moves nothing leaves every bit of it as it is.
    bool settled = false;
    bool pushed = false;  // a force or an impulse this step
    int index = -1;  // the actor's place in this step's list
    b2Vec2 pos{0, 0}, vel{0, 0};
    float angle = 0, omega = 0;
};

namespace {
// A contact found in a step, with the places of its two actors in the step's list.
struct Found {
    int i, j;
    Contact c;
};
}  // namespace

struct Physics::Impl : b2ContactFilter {
    std::unique_ptr<b2World> world;
    std::vector<std::unique_ptr<BodyRec>> bodies;  // in the order they were added
    std::unordered_set<std::uint64_t> colliding;   // group pairs of game.xml
    std::map<int, std::vector<int>> partners;      // group -> the groups it collides with
    // Box2D's own filter: a category bit for every group that collides with something, and
    // the mask of its partners; with more such groups than bits, ShouldCollide decides.
    std::map<int, std::uint16_t> category, mask;
    bool filterByBits = true;
    // Groups with a body in this scene (placed or added). A body whose partners are all
    // absent has no fixture, so the broad phase never pairs it with anything.
    std::set<int> present;
    std::unordered_set<const Actor*> warned;

    bool groupsCollide(int a, int b) const { return colliding.count(pairKey(a, b)) != 0; }
    bool collidesWithAnything(int g) const { return partners.count(g) != 0; }
    bool meetsAnyonePresent(int g) const {
        auto it = partners.find(g);
        if (it == partners.end()) return false;
        for (int p : it->second)
            if (present.count(p)) return true;
        return false;
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        auto* ra = reinterpret_cast<BodyRec*>(fa->GetBody()->GetUserData().pointer);
        auto* rb = reinterpret_cast<BodyRec*>(fb->GetBody()->GetUserData().pointer);
        return ra && rb && groupsCollide(ra->group, rb->group);
    }

    void setPairs(const std::vector<std::pair<int, int>>& pairs) {
        colliding.clear();
        partners.clear();
        category.clear();
        mask.clear();
        for (const auto& [a, b] : pairs) {
            if (!colliding.insert(pairKey(a, b)).second) continue;
            partners[a].push_back(b);
            if (a != b) partners[b].push_back(a);
        }
        filterByBits = partners.size() <= 16;
        if (!filterByBits) return;
        std::uint16_t bit = 1;
        for (const auto& [g, ps] : partners) {
            category[g] = bit;
            bit = static_cast<std::uint16_t>(bit << 1);
        }
        for (const auto& [g, ps] : partners)
            for (int p : ps) mask[g] = static_cast<std::uint16_t>(mask[g] | category[p]);
    }

    b2Filter filterFor(int group) const {
        b2Filter f;  // the defaults collide with everything: ShouldCollide decides
        if (filterByBits) {
            auto c = category.find(group);
            f.categoryBits = c == category.end() ? 0 : c->second;
            auto m = mask.find(group);
            f.maskBits = m == mask.end() ? 0 : m->second;
        }
        return f;
    }

    // The body joins the broad phase. A fixture added after the body was made carries no
    // density, so its mass (set when it was made) stays exactly as it is.
    void attach(BodyRec& r, bool withDensity) {
        b2FixtureDef fd = r.fixtureDef;
        fd.shape = &r.shape;
        if (!withDensity) fd.density = 0;
        r.fixture = r.body->CreateFixture(&fd);
    }

    // Out of the broad phase, at rest where the last step left it, pushed by nothing and
    // pulled by no gravity. Zeros must be positive ones, as a step would leave them.
    bool restsAlone(const BodyRec& r) const {
        const b2Body& b = *r.body;
        auto negativeZero = [](float v) { return v == 0 && std::signbit(v); };
        auto zero = [&](float v) { return v == 0 && !negativeZero(v); };
        const b2Vec2 v = b.GetLinearVelocity(), c = b.GetWorldCenter();
        const b2Vec2 g = world->GetGravity();
        return !r.fixture && r.settled && !r.pushed && zero(v.x) && zero(v.y) && zero(b.GetAngularVelocity()) &&
               !negativeZero(c.x) && !negativeZero(c.y) && !negativeZero(b.GetAngle()) &&
               ((g.x == 0 && g.y == 0) || b.GetGravityScale() == 0);
    }

    // A group's first body in the scene: the bodies it collides with join the broad phase.
    void arrive(int group) {
        if (!present.insert(group).second || !collidesWithAnything(group)) return;
        for (auto& r : bodies)
            if (!r->fixture && groupsCollide(r->group, group)) attach(*r, false);
    }

    void warn(const Actor& a, const char* what) {
        if (!warned.insert(&a).second) return;
        Log::line(std::string("Physics: ignored an out-of-range ") + what + " on actor " + a.typeName());
    }

    // The actor's box in scene pixels; a turning body's box grows to hold its rotated shape.
    static Box boxOf(const Actor& a) {
        if (a.physicsMode() != 0 || a.type_->fixedRotation || a.angle_ == 0)
            return {a.x_, a.y_, a.x_ + a.w_, a.y_ + a.h_};
        double c = std::fabs(std::cos(a.angle_)), s = std::fabs(std::sin(a.angle_));
        double hw = (c * a.w_ + s * a.h_) / 2, hh = (s * a.w_ + c * a.h_) / 2;
        double cx = a.x_ + a.w_ / 2, cy = a.y_ + a.h_ / 2;
        return {cx - hw, cy - hh, cx + hw, cy + hh};
    }

    void dropAll() {
        for (auto& r : bodies)
            if (auto a = r->actor.lock(); a && a->body_ == r.get()) a->body_ = nullptr;
        bodies.clear();
    }

    void newWorld(double gx, double gy) {
        dropAll();
        world = std::make_unique<b2World>(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
        world->SetAllowSleeping(false);  // a resting body must still feel a change of gravity or floor
        if (!filterByBits) world->SetContactFilter(this);
        warned.clear();
    }

    // The body takes whatever a script set on the actor since the last step.
    void pushToBody(BodyRec& r) {
        Actor& a = *r.raw;
        b2Body* b = r.body;
        if (sane(a.x_) && sane(a.y_)) {
            b2Vec2 p(static_cast<float>((a.x_ + a.w_ / 2) / kPx), static_cast<float>((a.y_ + a.h_ / 2) / kPx));
            float ang = sane(a.angle_) ? static_cast<float>(a.angle_) : r.angle;
            if (p != r.pos || ang != r.angle) {
                b->SetTransform(p, ang);
                r.settled = false;
                r.pos = p;
                r.angle = ang;
            }
        } else {
            warn(a, "position");
        }
        if (sane(a.vx_) && sane(a.vy_)) {
            b2Vec2 v(static_cast<float>(a.vx_), static_cast<float>(a.vy_));
            if (v != r.vel) {
                b->SetLinearVelocity(v);
                r.vel = v;
            }
        } else {
            warn(a, "velocity");
        }
        if (sane(a.angularVelocity_)) {
            float w = static_cast<float>(a.angularVelocity_);
            if (w != r.omega) {
                b->SetAngularVelocity(w);
                r.omega = w;
            }
        } else {
            warn(a, "angular velocity");
        }
        b->SetGravityScale(a.ignoreGravity_ ? 0.0f : 1.0f);
        r.dirty = false;
    }

    // The actor takes what the step did to its body; unchanged values keep their doubles.
    void pullFromBody(BodyRec& r) {
        Actor& a = *r.raw;
        const b2Body* b = r.body;
        b2Vec2 p = b->GetPosition();
        float ang = b->GetAngle();
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(ang) || !std::isfinite(v.x) ||
            !std::isfinite(v.y) || !std::isfinite(w)) {
            warn(a, "result");
            r.dirty = true;  // put the body back where the actor is
            return;
        }
        if (p != r.pos) {
            a.x_ = p.x * kPx - a.w_ / 2;
            a.y_ = p.y * kPx - a.h_ / 2;
            r.pos = p;
        }
        if (ang != r.angle) {
            a.angle_ = ang;
            r.angle = ang;
        }
        if (v != r.vel) {
            a.vx_ = v.x;
            a.vy_ = v.y;
            r.vel = v;
        }
        if (w != r.omega) {
            a.angularVelocity_ = w;
            r.omega = w;
        }
    }

    // the parts of a step, in their order; each runs once a step, inlined into it
    [[gnu::always_inline]] inline void pushAndMove(const std::vector<ActorPtr>& actors, double dt, double gx,
                                                   double gy);
    [[gnu::always_inline]] inline void stepWorld(double dt);
    [[gnu::always_inline]] inline void worldContacts(const std::vector<ActorPtr>& actors, std::vector<Found>& found);
    [[gnu::always_inline]] inline void boxContacts(const std::vector<ActorPtr>& actors, std::vector<Found>& found);
};

Physics::Physics(const GameData& data) : impl_(std::make_unique<Impl>()), data_(data) {
    impl_->newWorld(0, 0);
}

Physics::~Physics() { impl_->dropAll(); }

size_t Physics::bodyCount() const { return impl_->bodies.size(); }

size_t Physics::broadPhaseCount() const { return static_cast<size_t>(impl_->world->GetProxyCount()); }

void Physics::reset(double gravityX, double gravityY, const std::vector<ActorPlacement>& placed) {
    gx_ = sane(gravityX) ? gravityX : 0;
    gy_ = sane(gravityY) ? gravityY : 0;
    if (gx_ != gravityX || gy_ != gravityY) Log::line("Physics: ignored an out-of-range scene gravity");
    impl_->setPairs(data_.collidingGroups);
    impl_->newWorld(gx_, gy_);
    // the layout's bodies are present from the start, so they enter the broad phase as they come
    impl_->present.clear();
    const auto& types = data_.actorTypes;
    for (const auto& p : placed)
        if (auto t = types.find(p.type); t != types.end() && t->second->physicsMode == 0)
            impl_->present.insert(t->second->group);
}

void Physics::add(const ActorPtr& a) {
    if (!a || a->physicsMode() != 0 || a->body_) return;
    const ActorType& t = *a->type_;
    auto rec = std::make_unique<BodyRec>();
    rec->actor = a;
    rec->raw = a.get();
    rec->group = t.group;

    double w = std::max(sane(a->w_) ? a->w_ : 0.0, kMinSidePx);
    double h = std::max(sane(a->h_) ? a->h_ : 0.0, kMinSidePx);
    if (!sane(a->x_) || !sane(a->y_)) {
        impl_->warn(*a, "position");
        a->x_ = a->y_ = 0;
    }
    const bool isStatic = !(std::isfinite(t.mass) && t.mass > 0);
    b2BodyDef bd;
    bd.type = isStatic ? b2_staticBody : b2_dynamicBody;
    bd.position.Set(static_cast<float>((a->x_ + a->w_ / 2) / kPx), static_cast<float>((a->y_ + a->h_ / 2) / kPx));
    bd.angle = sane(a->angle_) ? static_cast<float>(a->angle_) : 0.0f;
    bd.fixedRotation = t.fixedRotation;
    bd.gravityScale = a->ignoreGravity_ ? 0.0f : 1.0f;
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(rec.get());
    rec->body = impl_->world->CreateBody(&bd);
    rec->pos = bd.position;
    rec->angle = bd.angle;

    rec->shape.SetAsBox(static_cast<float>(w / 2 / kPx), static_cast<float>(h / 2 / kPx));
    b2FixtureDef& fd = rec->fixtureDef;
    auto clampData = [](double v) { return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, kLimit)) : 0.0f; };
    fd.density = isStatic ? 0.0f : clampData(t.mass) / static_cast<float>((w / kPx) * (h / kPx));
    fd.friction = clampData(t.friction);
    fd.restitution = clampData(t.restitution);
    fd.isSensor = t.sensor;
    fd.filter = impl_->filterFor(t.group);

    impl_->arrive(t.group);
    if (impl_->meetsAnyonePresent(t.group)) {
        impl_->attach(*rec, true);
    } else if (!isStatic) {
        // the mass the fixture would give, worked out as Box2D works it out from a fixture
        b2MassData shapeMass;
        rec->shape.ComputeMass(&shapeMass, fd.density);
        b2MassData m;
        m.mass = 0.0f + shapeMass.mass;
        m.center = b2Vec2_zero;
        m.center += shapeMass.mass * shapeMass.center;
        if (m.mass > 0.0f) m.center *= 1.0f / m.mass;
        m.I = 0.0f + shapeMass.I;
        rec->body->SetMassData(&m);
    }

    a->body_ = rec.get();
    impl_->pushToBody(*rec);
    impl_->bodies.push_back(std::move(rec));
}

void Physics::remove(Actor& a) {
    auto* rec = static_cast<BodyRec*>(a.body_);
    if (!rec) return;
    a.body_ = nullptr;
    auto& v = impl_->bodies;
    auto it = std::find_if(v.begin(), v.end(), [&](const auto& r) { return r.get() == rec; });
    if (it == v.end()) return;
    impl_->world->DestroyBody(rec->body);
    v.erase(it);
}

void Physics::sync(Actor& a) {
    if (auto* rec = static_cast<BodyRec*>(a.body_)) rec->dirty = true;
}

// Forces and impulses go to the bodies (a body the pause holds is disabled); simple actors
// move by their velocity, under gravity unless they ignore it.
inline void Physics::Impl::pushAndMove(const std::vector<ActorPtr>& actors, double dt, double gx, double gy) {
    for (size_t i = 0; i < actors.size(); ++i) {
        Actor& a = *actors[i];
        const double fx = a.forceX_, fy = a.forceY_, ix = a.impulseX_, iy = a.impulseY_;
        a.forceX_ = a.forceY_ = a.impulseX_ = a.impulseY_ = 0;
        if (!a.alive_) continue;
        const int mode = a.physicsMode();
        const bool held = a.isPaused();  // the engine's pause holds pausable actors
        if (mode == 0) {
            auto* r = static_cast<BodyRec*>(a.body_);
            if (!r) continue;
            r->index = static_cast<int>(i);
            if (held != r->held) {
                r->body->SetEnabled(!held);
                r->held = held;
            }
            if (held) continue;
            if (r->dirty) pushToBody(*r);
            if (fx != 0 || fy != 0) {
                if (sane(fx) && sane(fy))
                    r->body->ApplyForceToCenter(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), true);
                else
                    warn(a, "push");
                r->pushed = true;
            }
            if (ix != 0 || iy != 0) {
                if (sane(ix) && sane(iy))
                    r->body->ApplyLinearImpulseToCenter(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), true);
                else
                    warn(a, "impulse");
                r->pushed = true;
            }
        } else if (mode == 1 && !held && dt > 0) {
            double vx = a.vx_, vy = a.vy_;
            if (!a.ignoreGravity_ && !a.anchored_) {
                vx += gx * dt;
                vy += gy * dt;
            }
            double x = a.x_ + vx * 10.0 * dt;  // one unit is 10 px/s
            double y = a.y_ + vy * 10.0 * dt;
            double ang = a.angle_ + a.angularVelocity_ * dt;
            if (std::isfinite(x) && std::isfinite(y) && std::isfinite(vx) && std::isfinite(vy)) {
                a.x_ = x;
                a.y_ = y;
                a.vx_ = vx;
                a.vy_ = vy;
            } else {
                warn(a, "motion");
                a.vx_ = a.vy_ = 0;
            }
            if (std::isfinite(ang)) a.angle_ = ang;
        }
    }
}

// The world steps the full-physics bodies, and their actors take up where they went.
inline void Physics::Impl::stepWorld(double dt) {
    if (!(dt > 0) || bodies.empty()) return;
    // A world whose moving bodies all rest, alone, has nothing to move and no contacts to
    // find: the step would leave every bit as it is.
    const bool still = std::none_of(bodies.begin(), bodies.end(), [&](const auto& r) {
        return r->body->GetType() == b2_dynamicBody && r->body->IsEnabled() && !restsAlone(*r);
    });
    for (auto& r : bodies) r->pushed = false;
    if (!still) {
        world->Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
        // Box2D updates its contacts at the start of a step, from the positions before it;
        // bring them up to where the bodies are now, so a contact is reported in the step
        // it happens. The next step finds them current and computes the same manifolds again.
        auto& cm = const_cast<b2ContactManager&>(world->GetContactManager());
        cm.FindNewContacts();
        cm.Collide();
        for (auto& r : bodies)
            if (r->body->GetType() == b2_dynamicBody && r->body->IsEnabled()) r->settled = true;
    }
    // a static body's velocity reads back as none, stepped or not
    for (auto& r : bodies)
        if (!r->held && r->raw->alive_) pullFromBody(*r);
}

// The touching pairs of full-physics actors, from the world, with the sides they meet on.
inline void Physics::Impl::worldContacts(const std::vector<ActorPtr>& actors, std::vector<Found>& found) {
    auto live = [&](const BodyRec* r) {
        return r && !r->held && r->raw->alive_ && r->index >= 0 && static_cast<size_t>(r->index) < actors.size() &&
               actors[r->index].get() == r->raw;
    };
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        auto* ra = reinterpret_cast<BodyRec*>(c->GetFixtureA()->GetBody()->GetUserData().pointer);
        auto* rb = reinterpret_cast<BodyRec*>(c->GetFixtureB()->GetBody()->GetUserData().pointer);
        if (!live(ra) || !live(rb) || ra == rb) continue;
        bool swapped = ra->index > rb->index;
        if (swapped) std::swap(ra, rb);
        Contact ct{actors[ra->index], actors[rb->index]};
        b2WorldManifold wm;
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor() && c->GetManifold()->pointCount > 0) {
            c->GetWorldManifold(&wm);
            b2Vec2 n = swapped ? -wm.normal : wm.normal;  // from a towards b
            if (std::fabs(n.x) > std::fabs(n.y))
                (n.x < 0 ? ct.aLeft : ct.aRight) = true;
            else
                (n.y < 0 ? ct.aTop : ct.aBottom) = true;
        } else {
            sidesFromBoxes(Impl::boxOf(*ra->raw), Impl::boxOf(*rb->raw), ct);
        }
        found.push_back({ra->index, rb->index, ct});
    }
}

// Pairs the world does not answer come from the boxes: a simple actor with anything, two
// static bodies. Actors are swept along x in lanes of one group and kind, so an actor is
// only ever compared with the lanes it can collide with; ties keep the engine's order, so
// the result never depends on the sort.
inline void Physics::Impl::boxContacts(const std::vector<ActorPtr>& actors, std::vector<Found>& found) {
    enum Kind { kSimple, kStatic, kMoving, kKinds };
    struct Cand {
        int i;
        Box box;
        int group;
        Kind kind;
    };
    auto before = [](const Cand& p, const Cand& q) { return p.box.l < q.box.l || (p.box.l == q.box.l && p.i < q.i); };
    std::vector<Cand> cands;
    std::map<int, int> laneOfGroup;
    bool anyBoxAnswered = false;
    for (size_t i = 0; i < actors.size(); ++i) {
        const Actor& a = *actors[i];
        if (!a.alive_ || a.physicsMode() == 2 || a.isPaused()) continue;
        if (a.physicsMode() == 0 && !a.body_) continue;
        const int group = a.type_->group;
        if (!collidesWithAnything(group)) continue;
        const Kind kind = a.physicsMode() == 1 ? kSimple
                          : static_cast<const BodyRec*>(a.body_)->body->GetType() == b2_staticBody ? kStatic
                                                                                                    : kMoving;
        anyBoxAnswered = anyBoxAnswered || kind != kMoving;
        laneOfGroup.emplace(group, static_cast<int>(laneOfGroup.size()));
        cands.push_back({static_cast<int>(i), boxOf(a), group, kind});
    }
    if (anyBoxAnswered) {
        struct Lane {
            std::vector<const Cand*> c;
            size_t next = 0;  // the first entry after the actor being swept
        };
        std::sort(cands.begin(), cands.end(), before);
        std::vector<Lane> lanes(laneOfGroup.size() * kKinds);
        for (const auto& c : cands) lanes[laneOfGroup[c.group] * kKinds + c.kind].c.push_back(&c);
        // the lanes each kind is swept against
        static constexpr bool kMeets[kKinds][kKinds] = {
            {true, true, true},    // simple: everything
            {true, true, false},   // static: simple actors and static bodies
            {true, false, false},  // moving: simple actors (the world answers the rest)
        };
        for (const Cand& p : cands) {
            for (int g : partners.at(p.group)) {
                auto lane = laneOfGroup.find(g);
                if (lane == laneOfGroup.end()) continue;
                for (int k = 0; k < kKinds; ++k) {
                    if (!kMeets[p.kind][k]) continue;
                    Lane& l = lanes[lane->second * kKinds + k];
                    while (l.next < l.c.size() && !before(p, *l.c[l.next])) ++l.next;
                    for (size_t m = l.next; m < l.c.size() && l.c[m]->box.l <= p.box.r; ++m) {
                        const Cand& q = *l.c[m];
                        if (!touching(p.box, q.box)) continue;
                        const Cand& first = p.i < q.i ? p : q;
                        const Cand& second = p.i < q.i ? q : p;
                        Contact ct{actors[first.i], actors[second.i]};
                        sidesFromBoxes(first.box, second.box, ct);
                        found.push_back({first.i, second.i, ct});
                    }
                }
            }
        }
    }
}

std::vector<Contact> Physics::step(const std::vector<ActorPtr>& actors, double dtMs) {
    const double dt = std::isfinite(dtMs) && dtMs > 0 ? dtMs / 1000.0 : 0.0;
    impl_->pushAndMove(actors, dt, gx_, gy_);
    impl_->stepWorld(dt);
    std::vector<Found> found;
    impl_->worldContacts(actors, found);
    impl_->boxContacts(actors, found);
    // in the engine's order of the actors, whoever found them
    std::sort(found.begin(), found.end(),
              [](const Found& p, const Found& q) { return p.i < q.i || (p.i == q.i && p.j < q.j); });
    std::vector<Contact> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(std::move(f.c));
    return out;
}

}  // namespace mw
