// Actors and regions: lookups, creation and recycling, and the step's phases that move them
// (tweens, contacts, region entries, mouse states, the simulated actors' updates).
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"

namespace mw {

namespace {
// The comparisons are strict, so boxes that merely touch do not overlap: a box spanning 0 to 10
// and one starting at 10 fail on 10 < 10. A zero-sized box strictly inside another still counts,
// and a NaN coordinate makes the answer false.
bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}
}  // namespace

// ---------------------------------------------------------------- pointer and mouse states

bool Engine::pointerOver(const Actor& a) const {
    const Pointer& pointer = input_.pointer();
    double px = pointer.x, py = pointer.y;
    // Anchored actors keep x_ and y_ in screen coordinates like the pointer, so the scroll is
    // added just for the others.
    if (!a.anchored_) {
        px += scene_.camera.scrollX;
        py += scene_.camera.scrollY;
    }
    // Scaling works about the box's centre. The absolute value matters for mirrored actors, whose
    // negative scale would otherwise give an empty range: x 100, width 40 and scale -2 give centre
    // 120 and a hit range from 80 up to 160.
    const double w = a.w_ * std::fabs(a.scaleX_), h = a.h_ * std::fabs(a.scaleY_);
    const double cx = a.x_ + a.w_ / 2, cy = a.y_ + a.h_ / 2;
    if (a.angle_ != 0) {
        // the box turns with the actor: bring the pointer into the actor's unturned frame
        const double dx = px - cx, dy = py - cy, c = std::cos(a.angle_), s = std::sin(a.angle_);
        // This is a rotation by minus the angle. With a quarter turn (c 0, s 1) a pointer 10 below
        // the centre is tested as a point 10 to its right.
        px = cx + dx * c + dy * s;
        py = cy - dx * s + dy * c;
    }
    return px >= cx - w / 2 && px < cx + w / 2 && py >= cy - h / 2 && py < cy + h / 2;
}

int Engine::mouseStateFor(bool inside, int prev, bool region) const {
    // Leaving is reported once as -1: a previous 3 gives -1, and the next step's -1 gives 0.
    if (!inside) return prev > 0 ? -1 : 0;
    if (region && prev <= 0) return 1;  // entering: this step's press counts only as the entry
    const Pointer& pointer = input_.pointer();
    // Inside, 2 is hovering, 3 a press made this step, 4 a held button and 5 a release.
    // pointerDown sets pressed and down together, so pressed has to be tested first; a press and
    // release within one step ends as 5.
    int s = pointer.pressed ? 3 : (pointer.down ? 4 : 2);
    if (pointer.released) s = 5;
    return s;
}

// ---------------------------------------------------------------- the step's phases

void Engine::advanceTweens(double now) {
    const auto& actors = scene_.actors;
    for (size_t i = 0; i < actors.size(); ++i) {
        Actor& a = *actors[i];
        if (!a.alive_) continue;
        if (a.growTween_.active) {
            auto& t = a.growTween_;
            // The fraction of the tween done, capped at 1: started at 1000 with a duration of 500,
            // it is 0.5 at 1250, and a scale going from 1 to 3 stands at 2. The order of min's
            // arguments matters for a zero duration: 0/0 is NaN, the comparison fails and 1.0 is
            // returned, so the tween ends at once.
            double f = std::min(1.0, (now - t.startMs) / t.durationMs);
            // The end value is assigned rather than computed, so no rounding error is left in the
            // final scale.
            a.scaleX_ = f >= 1 ? t.toX : t.fromX + (t.toX - t.fromX) * f;
            a.scaleY_ = f >= 1 ? t.toY : t.fromY + (t.toY - t.fromY) * f;
            if (f >= 1) t.active = false;
        }
        if (a.moveTween_.active) {
            // Unlike the grow tween above, this is a copy, so the active flag must be written back
            // through the actor below.
            auto t = a.moveTween_;
            double f = std::min(1.0, (now - t.startMs) / t.durationMs);
            a.x_ = f >= 1 ? t.toX : t.fromX + (t.toX - t.fromX) * f;
            a.y_ = f >= 1 ? t.toY : t.fromY + (t.toY - t.fromY) * f;
            physics_->sync(a);
            a.moveTween_.active = f < 1;
        }
    }
}

// The contacts of this step, to both actors' listeners and the scene's: an actor recycled
// meanwhile stays until all of them are reported.
void Engine::reportContacts(const std::vector<Contact>& contacts) {
    // While this is set, recycleActor only marks an actor as pending, so a listener that recycles
    // one side leaves it intact for the listeners still to come. collectRecycled removes the
    // marked actors later.
    reportingCollisions_ = true;
    const auto& listeners = scene_.collisions;
    for (const auto& c : contacts) {
        if (!c.a || !c.b) continue;
        // The same contact is written from both points of view. In cb the first two actors swap
        // and the sides are mirrored, since a's right side meets b's left; the third and fourth
        // fields keep the contact's own order in both.
        Collision ca{c.a, c.b, c.a, c.b, c.aLeft, c.aRight, c.aTop, c.aBottom,
                     c.aRight, c.aLeft, c.aBottom, c.aTop};
        Collision cb{c.b, c.a, c.a, c.b, c.aRight, c.aLeft, c.aBottom, c.aTop,
                     c.aLeft, c.aRight, c.aTop, c.aBottom};
        boundary_.callAll(c.a->collision_, ca);
        boundary_.callAll(c.b->collision_, cb);
        for (size_t i = 0; i < listeners.size(); ++i) {
            // A copy, because a listener may register another scene collision and make the vector
            // reallocate while this one runs.
            auto sc = listeners[i];
            // The scene listener gets the record whose first actor matches its first type. The
            // else matters when both types are the same: both tests would pass, and the contact
            // must be reported once.
            if (isOfType(c.a, sc.a) && isOfType(c.b, sc.b)) boundary_.run([&] { sc.l.fn(ca); });
            else if (isOfType(c.b, sc.a) && isOfType(c.a, sc.b)) boundary_.run([&] { sc.l.fn(cb); });
        }
    }
    reportingCollisions_ = false;
}

void Engine::regionEntries() {
    const auto& actors = scene_.actors;
    for (auto& [n, r] : scene_.regions) {
        if (!r->alive_) continue;
        // The size is read again on every turn, so actors created by an entry listener are tested
        // in this same pass.
        for (size_t i = 0; i < actors.size(); ++i) {
            const ActorPtr& a = actors[i];
            bool overlap = a->alive_ && !a->anchored_ &&
                           boxesOverlap(a->x_, a->y_, a->w_, a->h_, r->x_, r->y_, r->w_, r->h_);
            // the same actor while it lives: compared without taking a reference to it
            auto it = std::find_if(r->inside_.begin(), r->inside_.end(), [&](const std::weak_ptr<Actor>& w) {
                // Two pointers share an owner when neither orders before the other. This also
                // works for expired entries, which lock() could not compare.
                return !w.owner_before(a) && !a.owner_before(w);
            });
            bool was = it != r->inside_.end();
            if (overlap && !was) {
                ActorPtr entering = a;  // the listeners may create actors and move the list
                // Recorded before the listeners run, so the entry is reported on the step where
                // the overlap begins and not again until the actor has left. The push may
                // invalidate the iterator found above, which this branch no longer uses.
                r->inside_.push_back(entering);
                boundary_.callAll(r->enters_, entering);
            } else if (!overlap && was) {
                r->inside_.erase(it);
            }
        }
        // Actors that collectRecycled has already taken off the list are not visited by the loop
        // above, so their entries are dropped here.
        r->inside_.erase(std::remove_if(r->inside_.begin(), r->inside_.end(),
                                        [](const std::weak_ptr<Actor>& w) {
                                            auto a = w.lock();
                                            return !a || !a->alive_;
                                        }),
                         r->inside_.end());
    }
}

void Engine::regionMouseStates() {
    const Pointer& pointer = input_.pointer();
    const double px = pointer.x + scene_.camera.scrollX, py = pointer.y + scene_.camera.scrollY;
    for (auto& [n, r] : scene_.regions) {
        // Without mouse listeners the state is not advanced and keeps its last value.
        if (!r->alive_ || r->mouseOver_.empty()) continue;
        bool inside = px >= r->x_ && px < r->x_ + r->w_ && py >= r->y_ && py < r->y_ + r->h_;
        r->mouseState_ = mouseStateFor(inside, r->mouseState_, true);
        // The listeners are called on each pass, with 0 while the pointer stays outside, so they
        // have to check the state themselves.
        boundary_.callAll(r->mouseOver_, r->mouseState_);
    }
}

bool Engine::isSimulated(const Actor& a) const {
    if (a.anchored_ || a.alwaysSimulate_) return true;
    // The plain box is used, without scale or angle. With a scroll of 100 and a screen 640 wide,
    // an actor at x 740 just misses the view and is not updated.
    return boxesOverlap(a.x_, a.y_, a.w_, a.h_, scene_.camera.scrollX, scene_.camera.scrollY, scene_.screenW,
                        scene_.screenH);
}

void Engine::stepActors() {
    const auto& actors = scene_.actors;
    // The count is taken up front, so actors created during the pass get their first update in the
    // next step. The second bound in the loop covers a list that has become shorter.
    const size_t n = actors.size();
    for (size_t i = 0; i < n && i < actors.size(); ++i) {
        // A counted reference keeps the actor valid while its listeners run, even if they change
        // the list.
        ActorPtr a = actors[i];
        if (!a->alive_ || a->physicsMode() == 2) continue;
        if (a->isPaused() || !isSimulated(*a)) continue;
        if (!a->mouseOver_.empty()) {
            a->mouseState_ = mouseStateFor(pointerOver(*a), a->mouseState_, false);
            boundary_.callAll(a->mouseOver_, a->mouseState_);
        }
        // The mouse listeners may have recycled the actor, so it is checked again before its
        // update.
        if (a->alive_) boundary_.callAll(a->updated_, kStepMs);
    }
}

// ---------------------------------------------------------------- actors and regions

ActorPtr Engine::getActor(int n) const {
    // Placed actors stay in this map after they are recycled, so a number from the layout can
    // return an actor that is no longer alive, without a log line.
    auto it = scene_.placed.find(n);
    if (it != scene_.placed.end()) return it->second;
    reportMissing("actor", n);
    auto& g = scene_.ghosts[n];
    if (!g) {
        static const auto ghostType = [] {
            auto t = std::make_shared<ActorType>();
            t->id = -1;
            t->name = "Missing";
            t->label = "missing actor";
            t->physicsMode = 2;
            return t;
        }();
        g = std::make_shared<Actor>(const_cast<Engine*>(this), ghostType, n, "missing actor");
        g->x_ = -100000;
        g->y_ = -100000;
        g->alive_ = false;
    }
    return g;
}

RegionPtr Engine::getRegion(int n) const {
    auto it = scene_.regions.find(n);
    if (it != scene_.regions.end()) return it->second;
    reportMissing("region", n);
    auto& g = scene_.ghostRegions[n];
    if (!g) {
        RegionPlacement p;
        p.number = n;
        p.x = -100000;
        p.y = -100000;
        g = std::make_shared<Region>(const_cast<Engine*>(this), p);
        g->alive_ = false;
    }
    return g;
}

// The region is marked dead but stays in the map: the phases may be iterating over it when a
// listener removes a region, and getRegion still finds it without reporting it missing.
void Engine::removeRegion(const RegionPtr& r) {
    if (!r || !r->alive_) return;
    r->alive_ = false;
    r->mouseState_ = 0;
    r->mouseOver_.clear();
    r->enters_.clear();
    r->inside_.clear();
}

void Engine::reportMissing(const std::string& what, int n) const {
    std::string key = what + std::to_string(n);
    // The set belongs to the scene state, so a missing number is logged once per scene however
    // often a script asks for it.
    if (!scene_.missingReported.insert(key).second) return;
    Log::line("Scene " + std::to_string(scene_.id) + " has no " + what + " " + std::to_string(n));
}

ActorTypePtr Engine::getActorType(int id) const {
    auto it = data_.actorTypes.find(id);
    return it == data_.actorTypes.end() ? nullptr : ActorTypePtr(it->second);
}

GroupPtr Engine::getGroup(int id) const {
    auto it = groups_.find(id);
    if (it != groups_.end()) return it->second;
    for (const auto& g : data_.groups)
        if (g.id == id) {
            auto p = std::make_shared<const Group>(g);
            // The copy is cached, so repeated calls return the same pointer for an id.
            groups_[id] = p;
            return p;
        }
    return nullptr;
}

std::vector<ActorPtr> Engine::getActorsOfType(const ActorTypePtr& t) const {
    std::vector<ActorPtr> out;
    // Types are compared by pointer, not by id.
    for (const auto& a : scene_.actors)
        if (a->alive_ && a->type_ == t) out.push_back(a);
    return out;
}

ActorPtr Engine::createRecycledActor(ActorTypePtr type, double x, double y, Layer layer) {
    if (!type) {
        Log::line("createRecycledActor: no such actor type");
        return nullptr;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Log::line("createRecycledActor: refused a non-finite position");
        // Each coordinate is repaired on its own: (NaN, 50) becomes (0, 50), and the actor is
        // still created.
        x = std::isfinite(x) ? x : 0;
        y = std::isfinite(y) ? y : 0;
    }
    auto a = spawn(type, -1, std::string(), x, y, layer, 1, 1, true);
    attachScripts(a, {});
    // Scripts register their created listeners while they are initialised, so these run
    // afterwards, and not if a script has already recycled the actor.
    if (a->alive_) runCreated(a);
    // spawn has set this already, but the scripts may have created other actors since.
    lastCreated_ = a;
    return a;
}

void Engine::recycleActor(const ActorPtr& a) {
    if (!a || !a->alive_ || a->recyclePending_) return;
    if (reportingCollisions_) {
        a->recyclePending_ = true;  // leaves once every contact of this step is reported
        return;
    }
    clearActor(*a);
}

void Engine::killActor(const ActorPtr& a) {
    if (!a || !a->alive_) return;
    // A copy, because a listener that recycles the actor empties the original list through
    // clearActor. The recycleActor call below then does nothing.
    auto killed = a->killed_;
    boundary_.callAll(killed);
    recycleActor(a);
}

// Actors recycled while the contacts were reported leave now; the live list drops the dead
// (placed actors stay reachable by number).
void Engine::collectRecycled() {
    auto& actors = scene_.actors;
    for (auto& a : actors)
        if (a->recyclePending_ && a->alive_) {
            a->recyclePending_ = false;
            clearActor(*a);
        }
    // Dead actors are erased here and not in clearActor, so the index loops of the other phases do
    // not skip a neighbour when an actor is recycled under them.
    actors.erase(std::remove_if(actors.begin(), actors.end(), [](const ActorPtr& a) { return !a->alive_; }),
                 actors.end());
}

ActorPtr Engine::spawn(const ActorTypePtr& type, int number, const std::string& label, double x, double y,
                       Layer layer, double sx, double sy, bool drawing) {
    auto a = std::make_shared<Actor>(this, type, number, label);
    a->x_ = x;
    a->y_ = y;
    a->layer_ = layer;
    a->scaleX_ = sx;
    a->scaleY_ = sy;
    a->drawing_ = drawing;
    // A rising number that settles the drawing order among actors of the same layer: later ones
    // are drawn on top.
    a->order_ = ++orderSeq_;
    scene_.actors.push_back(a);
    lastCreated_ = a;
    // Added last, so physics receives the actor with its position, layer and scale set. No script
    // runs in spawn; that is left to the callers.
    physics_->add(a);
    return a;
}

void Engine::clearActor(Actor& a) {
    a.alive_ = false;
    a.updated_.clear();
    a.mouseOver_.clear();
    a.created_.clear();
    a.collision_.clear();
    a.killed_.clear();
    a.drawing_listeners_.clear();
    // makeScript links a behaviour and its script to each other, so the link back is cut before
    // the list is dropped.
    for (auto& b : a.behaviors_)
        if (b->script) b->script->wrapper.reset();
    a.behaviors_.clear();
    a.actorValues_.clear();
    physics_->remove(a);
}

void Engine::runCreated(const ActorPtr& a) {
    // Moving the list out makes the created listeners run at most once and keeps them valid if one
    // recycles the actor. The clear is needed because a moved-from vector has no guaranteed
    // content.
    auto list = std::move(a->created_);
    a->created_.clear();
    boundary_.callAll(list);
}

void Engine::anchor(Actor& a) {
    // From here on x_ and y_ are read as screen coordinates, and they are not converted. The actor
    // is also simulated wherever it stands and no longer enters regions.
    a.anchored_ = true;
    a.order_ = ++orderSeq_;  // to the front of the screen layer
}

}  // namespace mw
