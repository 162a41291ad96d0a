// Actors and regions: mouse states, entries, simulation, creation and recycling.
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineDetail.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace mw {

// ---------------------------------------------------------------- pointer and mouse states

bool Engine::pointerOver(const Actor& a) const {
    double px = pointer_.x, py = pointer_.y;
    if (!a.anchored_) {
        px += camera_.scrollX;
        py += camera_.scrollY;
    }
    const double w = a.w_ * std::fabs(a.scaleX_), h = a.h_ * std::fabs(a.scaleY_);
    const double cx = a.x_ + a.w_ / 2, cy = a.y_ + a.h_ / 2;
    if (a.angle_ != 0) {
        // the box turns with the actor: bring the pointer into the actor's unturned frame
        const double dx = px - cx, dy = py - cy, c = std::cos(a.angle_), s = std::sin(a.angle_);
        px = cx + dx * c + dy * s;
        py = cy - dx * s + dy * c;
    }
    return px >= cx - w / 2 && px < cx + w / 2 && py >= cy - h / 2 && py < cy + h / 2;
}

int Engine::mouseStateFor(bool inside, int prev, bool region) const {
    if (!inside) return prev > 0 ? -1 : 0;
    if (region && prev <= 0) return 1;  // entering: this step's press counts only as the entry
    int s = pointer_.pressed ? 3 : (pointer_.down ? 4 : 2);
    if (pointer_.released) s = 5;
    return s;
}

void Engine::regionsStep() {
    const double px = pointer_.x + camera_.scrollX, py = pointer_.y + camera_.scrollY;
    for (auto& [n, r] : regions_) {
        if (!r->alive_ || r->mouseOver_.empty()) continue;
        bool inside = px >= r->x_ && px < r->x_ + r->w_ && py >= r->y_ && py < r->y_ + r->h_;
        r->mouseState_ = mouseStateFor(inside, r->mouseState_, true);
        callAll(r->mouseOver_, r->mouseState_);
    }
}

void Engine::regionEntries() {
    for (auto& [n, r] : regions_) {
        if (!r->alive_) continue;
        for (size_t i = 0; i < actors_.size(); ++i) {
            const ActorPtr& a = actors_[i];
            bool overlap = a->alive_ && !a->anchored_ &&
                           boxesOverlap(a->x_, a->y_, a->w_, a->h_, r->x_, r->y_, r->w_, r->h_);
            // the same actor while it lives: compared without taking a reference to it
            auto it = std::find_if(r->inside_.begin(), r->inside_.end(), [&](const std::weak_ptr<Actor>& w) {
                return !w.owner_before(a) && !a.owner_before(w);
            });
            bool was = it != r->inside_.end();
            if (overlap && !was) {
                ActorPtr entering = a;  // the listeners may create actors and move the list
                r->inside_.push_back(entering);
                callAll(r->enters_, entering);
            } else if (!overlap && was) {
                r->inside_.erase(it);
            }
        }
        r->inside_.erase(std::remove_if(r->inside_.begin(), r->inside_.end(),
                                        [](const std::weak_ptr<Actor>& w) {
                                            auto a = w.lock();
                                            return !a || !a->alive_;
                                        }),
                         r->inside_.end());
    }
}

bool Engine::isSimulated(const Actor& a) const {
    if (a.anchored_ || a.alwaysSimulate_) return true;
    return boxesOverlap(a.x_, a.y_, a.w_, a.h_, camera_.scrollX, camera_.scrollY, screenW_, screenH_);
}

void Engine::actorsStep() {
    const size_t n = actors_.size();
    for (size_t i = 0; i < n && i < actors_.size(); ++i) {
        ActorPtr a = actors_[i];
        if (!a->alive_ || a->physicsMode() == 2) continue;
        if (a->isPaused() || !isSimulated(*a)) continue;
        if (!a->mouseOver_.empty()) {
            a->mouseState_ = mouseStateFor(pointerOver(*a), a->mouseState_, false);
            callAll(a->mouseOver_, a->mouseState_);
        }
        if (a->alive_) callAll(a->updated_, kStepMs);
    }
}

// ---------------------------------------------------------------- actors and regions

ActorPtr Engine::getActor(int n) const {
    auto it = placed_.find(n);
    if (it != placed_.end()) return it->second;
    reportMissing("actor", n);
    auto& g = ghosts_[n];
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
    auto it = regions_.find(n);
    if (it != regions_.end()) return it->second;
    reportMissing("region", n);
    auto& g = ghostRegions_[n];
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
    if (!missingReported_.insert(key).second) return;
    Log::line("Scene " + std::to_string(sceneId_) + " has no " + what + " " + std::to_string(n));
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
            groups_[id] = p;
            return p;
        }
    return nullptr;
}

std::vector<ActorPtr> Engine::getActorsOfType(const ActorTypePtr& t) const {
    std::vector<ActorPtr> out;
    for (const auto& a : actors_)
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
        x = std::isfinite(x) ? x : 0;
        y = std::isfinite(y) ? y : 0;
    }
    auto a = spawn(type, -1, std::string(), x, y, layer, 1, 1, true);
    attachScripts(a, {});
    if (a->alive_) runCreated(a);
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
    auto killed = a->killed_;
    callAll(killed);
    recycleActor(a);
}

void Engine::collectRecycled() {
    for (auto& a : actors_)
        if (a->recyclePending_ && a->alive_) {
            a->recyclePending_ = false;
            clearActor(*a);
        }
    if (inStep_ && reportingCollisions_) return;
    // placed actors stay reachable by number; the live list drops the dead
    actors_.erase(std::remove_if(actors_.begin(), actors_.end(), [](const ActorPtr& a) { return !a->alive_; }),
                  actors_.end());
}

}  // namespace mw
