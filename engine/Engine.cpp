#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/SaveStore.h"

namespace mw {

namespace {
Engine* gCurrent = nullptr;

bool timerLater(const std::shared_ptr<Timer>& a, const std::shared_ptr<Timer>& b) {
    if (a->dueStep != b->dueStep) return a->dueStep > b->dueStep;
    return a->seq > b->seq;
}

// Steps a timer of `ms` takes: counted down by 10 ms a step, it runs in the first step in
// which less than 1 ms remains; a timer started in step N is first counted in step N+1.
long long stepsFor(double ms) {
    if (!std::isfinite(ms)) return -1;
    long long k = static_cast<long long>(std::floor((ms - 1.0) / Engine::kStepMs)) + 1;
    return std::max<long long>(1, k);
}

template <class L, class... A>
void callAll(const std::vector<L>& list, A&&... args) {
    // index loop: bodies may add listeners or drop the list (recycling) while it runs
    for (size_t i = 0; i < list.size(); ++i) {
        auto fn = list[i].fn;
        Engine::guarded([&] { fn(args...); });
    }
}

bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

std::string jsonEscape(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    return o;
}

std::string jsonValue(const Value& v) {
    switch (v.kind()) {
        case ValueKind::None:
        case ValueKind::Null: return "null";
        case ValueKind::Bool: return v.truthy() ? "true" : "false";
        case ValueKind::Int:
        case ValueKind::Number: return std::isfinite(v.numeric()) ? v.text() : "null";
        case ValueKind::List: {
            std::string s = "[";
            bool first = true;
            for (const auto& e : *v.list()) {
                if (!first) s += ",";
                first = false;
                s += jsonValue(e);
            }
            return s + "]";
        }
        default: return "\"" + jsonEscape(v.text()) + "\"";
    }
}

std::string stripAssetsPrefix(const std::string& p) {
    const std::string pre = "assets/";
    return p.rfind(pre, 0) == 0 ? p.substr(pre.size()) : p;
}
}  // namespace

Engine* Engine::current() { return gCurrent; }

namespace {
std::vector<std::function<void()>>& sceneEndHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Engine::onSceneEnd(std::function<void()> hook) { sceneEndHooks().push_back(std::move(hook)); }

Engine::Engine(GameData data, Platform* platform)
    : data_(std::move(data)), platform_(platform) {
    gCurrent = this;
    physics_ = std::make_unique<Physics>(*this);
    saves_ = std::make_unique<SaveStore>(platform_ ? platform_->saveDir() : std::string("saves"));
    channels_.setOutput(platform_ ? &platform_->audio() : nullptr);
    Log::setTimeSource([this] { return timeMs(); });
    for (const auto& a : data_.attributes) attributes_[a.name] = a.initial;
    screenW_ = data_.stageWidth;
    screenH_ = data_.stageHeight;
}

Engine::~Engine() {
    unloadScene();
    if (gCurrent == this) gCurrent = nullptr;
    Log::setTimeSource(nullptr);
}

void Engine::setSaveDir(const std::string& dir) { saves_->setDir(dir); }

// ---------------------------------------------------------------- start-up

void Engine::startUp(AssetLoader* catalogue) {
    enableInput();
    defineControl("iSHIFT", {16});
    defineControl("iCTRL", {17});
    if (!catalogue) {
        catalogueObject_ = Registry::instance().createObject("scripts.MyAssets");
        catalogue = static_cast<AssetLoader*>(catalogueObject_.get());
    }
    auto& d = Data::instance();
    d.updatePreloader(0);
    d.updatePreloader(5);
    d.updatePreloader(15);
    if (catalogue) catalogue->loadResources(assets_);
    d.updatePreloader(65);
    d.updatePreloader(90);
    std::map<int, std::string> sceneTable;
    if (catalogue) catalogue->loadScenes(sceneTable);
    d.updatePreloader(100);
    attributes_.clear();
    for (const auto& a : data_.attributes) attributes_[a.name] = a.initial;
    started_ = true;
}

void Engine::setInitialAttributes(const AttrMap& overrides) {
    for (const auto& [k, v] : overrides) attributes_[k] = v;
}

void Engine::loadInitialScene() { switchNow(data_.initScene); }

void Engine::startAt(int sceneId) { switchNow(sceneId); }

void Engine::switchNow(int sceneId) {
    if (!data_.scenes.count(sceneId)) {
        Log::line("Cannot switch to scene " + std::to_string(sceneId) + ": no such scene");
        return;
    }
    pending_.reset();
    phase_ = Phase::None;
    unloadScene();
    loadScene(sceneId);
}

// ---------------------------------------------------------------- frame loop

void Engine::frame(double elapsedMs) {
    if (!std::isfinite(elapsedMs) || elapsedMs < 0) elapsedMs = 0;
    elapsedMs = std::min(elapsedMs, kMaxFrameMs);
    // a switch whose fade-out has finished (or was 0 s) happens at the start of the frame
    if (pending_ && (phase_ == Phase::None || (phase_ == Phase::FadingOut && fadeElapsed_ >= fadeMs_)))
        performSwitch();
    pendingMs_ += elapsedMs;
    while (pendingMs_ >= kStepMs - 1e-9) {
        pendingMs_ -= kStepMs;
        step();
    }
    lastFrame_ = buildFrame();
}

void Engine::step() {
    inStep_ = true;
    ++steps_;
    // the timer clocks move at the head of the step, so a timer started in this step's
    // mouse listeners is first counted in the next step, like one started later on
    if (!paused_) ++timerClock_;
    const double now = timeMs();
    advanceTransition();

    // 1. tweens
    advanceTweens(now);

    // 2. the scene's mouse-pressed and mouse-released listeners
    if (pointer_.pressed) callAll(mousePressed_);
    if (pointer_.released) callAll(mouseReleased_);

    // 3. due timers (the scene's do not count down while paused)
    runTimers();

    // 5. the scene's update listeners
    callAll(sceneUpdated_, kStepMs);

    // 6. physics, then contacts
    auto contacts = physics_->step(actors_, kStepMs);
    reportingCollisions_ = true;
    for (const auto& c : contacts) {
        if (!c.a || !c.b) continue;
        Collision ca{c.a, c.b, c.a, c.b, c.aLeft, c.aRight, c.aTop, c.aBottom,
                     c.aRight, c.aLeft, c.aBottom, c.aTop};
        Collision cb{c.b, c.a, c.a, c.b, c.aRight, c.aLeft, c.aBottom, c.aTop,
                     c.aLeft, c.aRight, c.aTop, c.aBottom};
        callAll(c.a->collision_, ca);
        callAll(c.b->collision_, cb);
        for (size_t i = 0; i < sceneCollisions_.size(); ++i) {
            auto sc = sceneCollisions_[i];
            if (isOfType(c.a, sc.a) && isOfType(c.b, sc.b)) guarded([&] { sc.l.fn(ca); });
            else if (isOfType(c.b, sc.a) && isOfType(c.a, sc.b)) guarded([&] { sc.l.fn(cb); });
        }
    }
    reportingCollisions_ = false;
    collectRecycled();
    regionEntries();

    // 7. regions
    regionsStep();

    // 8. simulated actors: mouse state, then update listeners
    actorsStep();

    // 9. the camera
    applyCamera();

    channels_.step(kStepMs);

    // 10. the pointer's marks end with the step; the accelerometer is read after it
    pointer_.pressed = false;
    pointer_.released = false;
    keysPressed_.clear();
    keysReleased_.clear();
    accelX_ = pendingAccelX_;
    accelY_ = pendingAccelY_;
    collectRecycled();
    inStep_ = false;
}

DrawList Engine::draw() { return lastFrame_; }

void Engine::advanceTransition() {
    if (phase_ == Phase::None) return;
    fadeElapsed_ += kStepMs;
    if (phase_ == Phase::FadingIn && fadeElapsed_ >= fadeMs_) phase_ = Phase::None;
}

void Engine::advanceTweens(double now) {
    for (size_t i = 0; i < actors_.size(); ++i) {
        Actor& a = *actors_[i];
        if (!a.alive_) continue;
        if (a.growTween_.active) {
            auto& t = a.growTween_;
            double f = std::min(1.0, (now - t.startMs) / t.durationMs);
            a.scaleX_ = f >= 1 ? t.toX : t.fromX + (t.toX - t.fromX) * f;
            a.scaleY_ = f >= 1 ? t.toY : t.fromY + (t.toY - t.fromY) * f;
            if (f >= 1) t.active = false;
        }
        if (a.moveTween_.active) {
            auto t = a.moveTween_;
            double f = std::min(1.0, (now - t.startMs) / t.durationMs);
            a.x_ = f >= 1 ? t.toX : t.fromX + (t.toX - t.fromX) * f;
            a.y_ = f >= 1 ? t.toY : t.fromY + (t.toY - t.fromY) * f;
            physics_->sync(a);
            a.moveTween_.active = f < 1;
        }
    }
}

void Engine::runTimers() {
    std::vector<std::shared_ptr<Timer>> due;
    auto take = [&](std::vector<std::shared_ptr<Timer>>& heap, long long clock) {
        while (!heap.empty() && heap.front()->dueStep <= clock) {
            std::pop_heap(heap.begin(), heap.end(), timerLater);
            due.push_back(std::move(heap.back()));
            heap.pop_back();
        }
    };
    if (!paused_) take(timers_, timerClock_);
    take(freeTimers_, steps_);
    if (due.empty()) return;
    // due timers run in the order they were started, whichever clock they count on
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->seq < b->seq; });
    for (auto& t : due) {
        if (t->cancelled || t->generation != sceneGeneration_) continue;
        if (t->hasOwner) {
            auto o = t->owner.lock();
            if (!o || !o->alive_) continue;
        }
        auto fn = t->fn;
        guarded(fn);
        if (t->repeat && !t->cancelled && sceneGeneration_ == t->generation) schedule(t, stepsFor(t->intervalMs));
    }
}

void Engine::addTimer(double ms, bool repeat, std::function<void()> fn, const ActorPtr& owner) {
    long long k = stepsFor(ms);
    if (k < 0) {
        Log::line("Refused a timer with a non-finite delay");
        return;
    }
    auto t = std::make_shared<Timer>();
    t->seq = ++timerSeq_;
    t->intervalMs = ms;
    t->repeat = repeat;
    t->fn = std::move(fn);
    t->generation = sceneGeneration_;
    if (owner) {
        t->owner = owner;
        t->hasOwner = true;
    }
    schedule(t, k);
}

// The pause stops the scene's clock; a timer of an actor whose type the pause never holds
// goes on counting, one of a pausable actor waits with its actor.
void Engine::schedule(const std::shared_ptr<Timer>& t, long long k) {
    auto o = t->hasOwner ? t->owner.lock() : nullptr;
    const bool free = o && !o->type_->pausable;
    auto& heap = free ? freeTimers_ : timers_;
    t->dueStep = (free ? steps_ : timerClock_) + k;
    heap.push_back(t);
    std::push_heap(heap.begin(), heap.end(), timerLater);
}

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
            ActorPtr a = actors_[i];
            bool overlap = a->alive_ && !a->anchored_ &&
                           boxesOverlap(a->x_, a->y_, a->w_, a->h_, r->x_, r->y_, r->w_, r->h_);
            auto it = std::find_if(r->inside_.begin(), r->inside_.end(),
                                   [&](const std::weak_ptr<Actor>& w) { return w.lock() == a; });
            bool was = it != r->inside_.end();
            if (overlap && !was) {
                r->inside_.push_back(a);
                callAll(r->enters_, a);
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

// ---------------------------------------------------------------- camera and screen

void Engine::applyCamera() {
    double sx = camera_.x - screenW_ / 2.0;
    double sy = camera_.y - screenH_ / 2.0;
    sx = std::clamp(sx, 0.0, std::max(0.0, sceneW_ - screenW_));
    sy = std::clamp(sy, 0.0, std::max(0.0, sceneH_ - screenH_));
    camera_.scrollX = sx;
    camera_.scrollY = sy;
}

void Engine::cameraFollow(const ActorPtr& a) {
    if (!a) return;
    camera_.x = a->getXCenter();
    camera_.y = a->getYCenter();
    applyCamera();
}

void Engine::setScreenSize(int w, int h) {
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
}

void Engine::anchor(Actor& a) {
    a.anchored_ = true;
    a.order_ = ++orderSeq_;  // to the front of the screen layer
}

// ---------------------------------------------------------------- scenes

std::string Engine::currentSceneName() const {
    auto it = data_.scenes.find(sceneId_);
    return it == data_.scenes.end() ? std::string() : it->second.name;
}

std::optional<int> Engine::idForScene(const std::string& name) const {
    for (const auto& [id, s] : data_.scenes)
        if (s.name == name) return id;
    return std::nullopt;
}

bool Engine::transitionRunning() const { return phase_ != Phase::None; }

double Engine::fadeAlpha() const {
    if (phase_ == Phase::FadingOut) return fadeMs_ > 0 ? std::min(1.0, fadeElapsed_ / fadeMs_) : 1.0;
    if (phase_ == Phase::FadingIn) return fadeMs_ > 0 ? std::max(0.0, 1.0 - fadeElapsed_ / fadeMs_) : 0.0;
    return 0;
}

void Engine::switchScene(int id, Transition out, Transition in) {
    if (transitionRunning()) return;  // ignored while a fade runs
    if (!data_.scenes.count(id)) {
        Log::line("Cannot switch to scene " + std::to_string(id) + ": no such scene");
        return;
    }
    Log::line("Switching to scene " + std::to_string(id));
    Log::trace("switch to scene " + std::to_string(id) + " (fade out " + formatNumber(out.seconds) +
               " s, fade in " + formatNumber(in.seconds) + " s)");
    if (!std::isfinite(out.seconds) || out.seconds < 0) out.seconds = 0;
    if (!std::isfinite(in.seconds) || in.seconds < 0) in.seconds = 0;
    pending_ = PendingSwitch{id, out, in};
    if (out.seconds > 0) {
        phase_ = Phase::FadingOut;
        fadeMs_ = out.seconds * 1000;
        fadeElapsed_ = 0;
    }
}

void Engine::reloadCurrentScene(Transition out, Transition in) { switchScene(sceneId_, out, in); }

void Engine::performSwitch() {
    PendingSwitch p = *pending_;
    pending_.reset();
    phase_ = Phase::None;
    unloadScene();
    loadScene(p.target);
    if (p.in.seconds > 0) {
        phase_ = Phase::FadingIn;
        fadeMs_ = p.in.seconds * 1000;
        fadeElapsed_ = 0;
    }
}

void Engine::unloadScene() {
    ++sceneGeneration_;
    // break the cycles between actors, their scripts and the listeners that hold them
    for (auto& a : actors_) clearActor(*a);
    for (auto& [n, a] : ghosts_) clearActor(*a);
    actors_.clear();
    placed_.clear();
    ghosts_.clear();
    for (auto& [n, r] : regions_) {
        r->alive_ = false;
        r->mouseOver_.clear();
        r->enters_.clear();
    }
    regions_.clear();
    ghostRegions_.clear();
    for (auto& b : sceneBehaviors_)
        if (b->script) b->script->wrapper.reset();
    sceneBehaviors_.clear();
    sceneUpdated_.clear();
    sceneDrawing_.clear();
    mousePressed_.clear();
    mouseReleased_.clear();
    pauseListeners_.clear();
    sceneCollisions_.clear();
    timers_.clear();
    freeTimers_.clear();
    missingReported_.clear();
    paused_ = false;
    for (int i = 0; i < 3; ++i) joyDir_[i] = joyDist_[i] = 0;
    for (const auto& h : sceneEndHooks()) h();
}

void Engine::clearActor(Actor& a) {
    a.alive_ = false;
    a.updated_.clear();
    a.mouseOver_.clear();
    a.created_.clear();
    a.collision_.clear();
    a.killed_.clear();
    a.drawing_listeners_.clear();
    for (auto& b : a.behaviors_)
        if (b->script) b->script->wrapper.reset();
    a.behaviors_.clear();
    a.actorValues_.clear();
    physics_->remove(a);
}

void Engine::loadScene(int id) {
    auto it = data_.scenes.find(id);
    if (it == data_.scenes.end()) return;
    const SceneDef& def = it->second;
    sceneId_ = id;
    sceneW_ = def.width;
    sceneH_ = def.height;
    sceneStartStep_ = steps_;
    Log::trace("scene " + std::to_string(id) + " \"" + def.name + "\" loaded");
    for (int a : queuedAtlases_) loadedAtlases_.push_back(a);
    queuedAtlases_.clear();
    screenW_ = data_.stageWidth;
    screenH_ = data_.stageHeight;
    zoom_ = 1;
    camera_ = Camera{};
    camera_.x = screenW_ / 2.0;
    camera_.y = screenH_ / 2.0;
    applyCamera();
    physics_->reset(def.gravityX, def.gravityY);

    for (const auto& r : def.regions) regions_[r.number] = std::make_shared<Region>(this, r);
    // the placed actors exist before any script runs, so the scene sheet can reach them
    std::vector<std::pair<ActorPtr, const ActorPlacement*>> placed;
    for (const auto& p : def.actors) {
        auto tIt = data_.actorTypes.find(p.type);
        if (tIt == data_.actorTypes.end()) continue;  // the loader rejects this
        auto a = spawn(tIt->second, p.number, p.label, p.x, p.y, p.layer, p.scaleX, p.scaleY, p.drawing);
        placed_[p.number] = a;
        placed.emplace_back(a, &p);
    }

    // scene behaviours, then the scene's sheet
    for (const auto& ab : def.behaviors) {
        const BehaviorDef* bd = data_.behaviorByName(ab.name);
        auto b = makeScript(ab.name, bd ? bd->className : std::string(), ab.attributes, bd, ab.enabled, nullptr);
        sceneBehaviors_.push_back(b);
        initScript(b);
    }
    if (!def.events.empty()) {
        std::string bare = def.events.rfind("scripts.", 0) == 0 ? def.events.substr(8) : def.events;
        auto b = makeScript(bare, def.events, {}, nullptr, true, nullptr);
        sceneBehaviors_.push_back(b);
        initScript(b);
    }

    // then actor by actor: behaviours, its type's sheet, its created listeners
    for (auto& [a, p] : placed) {
        if (!a->alive_) continue;
        if (a->physicsMode() == 2) {
            a->created_.clear();  // no scripts, and none of the created listeners the sheet gave it
            continue;
        }
        attachScripts(a, p->behaviors);
        runCreated(a);
    }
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
    a->order_ = ++orderSeq_;
    actors_.push_back(a);
    lastCreated_ = a;
    physics_->add(a);
    return a;
}

void Engine::attachScripts(const ActorPtr& a, const std::vector<AttachedBehavior>& extra) {
    if (a->physicsMode() == 2) return;  // no scripts at all
    std::vector<std::shared_ptr<Behavior>> made;
    auto addOne = [&](const AttachedBehavior& ab) {
        const BehaviorDef* bd = data_.behaviorByName(ab.name);
        auto b = makeScript(ab.name, bd ? bd->className : std::string(), ab.attributes, bd, ab.enabled, a);
        a->behaviors_.push_back(b);
        made.push_back(b);
    };
    for (const auto& ab : a->type_->behaviors) addOne(ab);
    for (const auto& ab : extra) addOne(ab);
    if (a->type_->eventSnippetId >= 0) {
        auto bIt = data_.behaviors.find(a->type_->eventSnippetId);
        if (bIt == data_.behaviors.end()) {
            Log::line("Non-Existent Behavior ID (Init): " + std::to_string(a->type_->eventSnippetId));
        } else {
            auto b = makeScript(bIt->second.name, bIt->second.className, {}, &bIt->second, true, a);
            a->behaviors_.push_back(b);
            made.push_back(b);
        }
    }
    for (auto& b : made) {
        if (!a->alive_) break;
        initScript(b);
    }
}

std::shared_ptr<Behavior> Engine::makeScript(const std::string& display, const std::string& className,
                                             const std::vector<std::pair<std::string, std::string>>& attrs,
                                             const BehaviorDef* def, bool enabled, const ActorPtr& actor) {
    auto b = std::make_shared<Behavior>();
    b->name = display;
    b->className = className;
    b->enabled = enabled;
    std::shared_ptr<Script> s = className.empty() ? nullptr : Registry::instance().create(className, this, actor);
    if (!s) {
        Log::line("Could not init Behavior: " + display + " with " + className);
        s = std::make_shared<EmptySceneScript>(this, nullptr);
    }
    s->wrapper = b;
    b->script = s;
    for (const auto& [name, text] : attrs) {
        if (name == "Actor") continue;  // the owner is never written from data
        AttrKind kind = AttrKind::Any;
        if (def)
            if (const auto* decl = def->findAttr(name)) kind = decl->kind;
        try {
            Value v;
            switch (kind) {
                case AttrKind::ActorType: v = Value(getActorType(std::atoi(text.c_str()))); break;
                case AttrKind::Sound: v = Value(getSound(std::atoi(text.c_str()))); break;
                case AttrKind::Font: {
                    auto f = data_.fonts.find(std::atoi(text.c_str()));
                    v = f == data_.fonts.end() ? Value::null() : Value(FontPtr(f->second));
                    break;
                }
                case AttrKind::Actor: {  // an actor of the same scene, by its number
                    auto pa = text.empty() ? placed_.end() : placed_.find(std::atoi(text.c_str()));
                    v = pa == placed_.end() ? Value::null() : Value(pa->second);
                    break;
                }
                default: v = valueFromData(kind, text);
            }
            s->setAttribute(s->toInternalName(name), v);
        } catch (const std::exception& e) {
            Log::line("Could not init attribute: " + name + " - " + e.what());
        }
    }
    return b;
}

void Engine::initScript(const std::shared_ptr<Behavior>& b) {
    if (!b->enabled || !b->script) return;
    auto s = b->script;
    s->inInit_ = true;
    try {
        s->init();
        s->scriptInit = true;
    } catch (const std::exception& e) {
        Log::line("Error in when created for behavior: " + b->name);
        Log::line(std::string("  ") + e.what());
    } catch (...) {
        Log::line("Error in when created for behavior: " + b->name);
    }
    s->inInit_ = false;
}

void Engine::runCreated(const ActorPtr& a) {
    auto list = std::move(a->created_);
    a->created_.clear();
    callAll(list);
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

// ---------------------------------------------------------------- attributes and saves

Value Engine::getGameAttribute(const std::string& name) const {
    auto it = attributes_.find(name);
    return it == attributes_.end() ? Value::none() : it->second;
}

void Engine::setGameAttribute(const std::string& name, const Value& v) { attributes_[name] = v; }

void Engine::saveGame(const std::string& slot, const std::function<void(bool)>& done) {
    bool ok = saves_->write(slot, attributes_);
    Log::trace("save \"" + slot + "\"" + (ok ? "" : " failed"));
    if (done) done(ok);
}

void Engine::loadGame(const std::string& slot, const std::function<void(bool)>& done) {
    auto m = saves_->read(slot);
    if (m)
        for (const auto& [k, v] : *m) attributes_[k] = v;
    Log::trace("load \"" + slot + "\"" + (m ? "" : ": no saved game"));
    if (done) done(m.has_value());
}

// ---------------------------------------------------------------- messages

std::shared_ptr<Behavior> Engine::sceneBehavior(const std::string& name) const {
    for (const auto& b : sceneBehaviors_)
        if (b->name == name) return b;
    return nullptr;
}

bool Engine::sceneHasBehavior(const std::string& name) const { return sceneBehavior(name) != nullptr; }

Value Engine::route(const std::shared_ptr<Behavior>& b, const std::string& msg, const Value& args) {
    if (!b || !b->enabled || !b->script) return Value::null();
    auto keep = b->script;
    return keep->receive(msg, args.list());
}

Value Engine::sayToScene(const std::string& behavior, const std::string& msg, const Value& args) {
    return route(sceneBehavior(behavior), msg, args);
}

void Engine::shoutToScene(const std::string& msg, const Value& args) {
    auto copy = sceneBehaviors_;
    for (auto& b : copy) route(b, msg, args);
}

// ---------------------------------------------------------------- input

void Engine::defineControl(const std::string& name, std::vector<int> keyCodes) {
    for (auto& [n, k] : controls_)
        if (n == name) {
            k = std::move(keyCodes);
            return;
        }
    controls_.emplace_back(name, std::move(keyCodes));
}

std::vector<int> Engine::keysOf(const std::string& control) const {
    for (const auto& [n, k] : controls_)
        if (n == control) return k;
    return {};
}

void Engine::simulateKeyPress(const std::string& control) {
    auto k = keysOf(control);
    if (!k.empty()) keyDown(k.front());
}

void Engine::simulateKeyRelease(const std::string& control) {
    auto k = keysOf(control);
    if (!k.empty() && keysDown_.count(k.front())) keyUp(k.front());
}

bool Engine::isKeyDown(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysDown_.count(k)) return true;
    return false;
}

bool Engine::isKeyPressed(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysPressed_.count(k)) return true;
    return false;
}

bool Engine::isKeyReleased(const std::string& control) const {
    for (int k : keysOf(control))
        if (keysReleased_.count(k)) return true;
    return false;
}

void Engine::pointerMove(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    pointer_.x = x;
    pointer_.y = y;
}

void Engine::pointerDown(double x, double y) {
    pointerMove(x, y);
    if (!pointer_.down) {
        pointer_.down = true;
        pointer_.pressed = true;
    }
}

void Engine::pointerUp(double x, double y) {
    pointerMove(x, y);
    if (pointer_.down) {
        pointer_.down = false;
        pointer_.released = true;
    }
}

void Engine::keyDown(int keyCode) {
    if (keysDown_.insert(keyCode).second) keysPressed_.insert(keyCode);
}

void Engine::keyUp(int keyCode) {
    if (keysDown_.erase(keyCode)) keysReleased_.insert(keyCode);
}

void Engine::accelerometer(double gx, double gy) {
    if (!std::isfinite(gx) || !std::isfinite(gy)) return;
    pendingAccelX_ = gx;
    pendingAccelY_ = gy;
}

void Engine::joystick(int stick, double directionDeg, double distance) {
    if (stick < 1 || stick > 2 || !std::isfinite(directionDeg) || !std::isfinite(distance)) return;
    joyDir_[stick] = directionDeg;
    joyDist_[stick] = distance;
}

double Engine::joystickDirection(int stick) const { return stick >= 1 && stick <= 2 ? joyDir_[stick] : 0; }
double Engine::joystickDistance(int stick) const { return stick >= 1 && stick <= 2 ? joyDist_[stick] : 0; }

// ---------------------------------------------------------------- sound, pause, random, atlases

SoundPtr Engine::getSound(int id) const {
    auto it = data_.sounds.find(id);
    return it == data_.sounds.end() ? nullptr : SoundPtr(it->second);
}

void Engine::pause() {
    if (transitionRunning()) return;  // a 0 s switch never counts as running
    paused_ = true;
    callAll(pauseListeners_, true);
}

void Engine::unpause() {
    paused_ = false;
    callAll(pauseListeners_, false);
}

long long Engine::randomInt(long long lo, long long hi) {
    if (lo > hi) std::swap(lo, hi);
    std::uniform_int_distribution<long long> d(lo, hi);
    return d(rng_);
}

double Engine::randomFloat() {
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(rng_);
}

void Engine::loadAtlas(int id) {
    queuedAtlases_.push_back(id);
    Log::trace("atlas " + std::to_string(id) + " queued");
}

// ---------------------------------------------------------------- registration

void Engine::addSceneUpdated(const std::shared_ptr<Script>& s, std::function<void(double)> fn) {
    sceneUpdated_.push_back({s, std::move(fn)});
}
void Engine::addSceneDrawing(const std::shared_ptr<Script>& s, std::function<void(G&, double, double)> fn) {
    sceneDrawing_.push_back({s, std::move(fn)});
}
void Engine::addMousePressed(const std::shared_ptr<Script>& s, std::function<void()> fn) {
    mousePressed_.push_back({s, std::move(fn)});
}
void Engine::addMouseReleased(const std::shared_ptr<Script>& s, std::function<void()> fn) {
    mouseReleased_.push_back({s, std::move(fn)});
}
void Engine::addPauseListener(const std::shared_ptr<Script>& s, std::function<void(bool)> fn) {
    pauseListeners_.push_back({s, std::move(fn)});
}
void Engine::addSceneCollision(const std::shared_ptr<Script>& s, ActorTypePtr a, ActorTypePtr b,
                               std::function<void(const Collision&)> fn) {
    sceneCollisions_.push_back({{s, std::move(fn)}, std::move(a), std::move(b)});
}

void Engine::guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const ScriptError& e) {
        Log::line(e.what());
    } catch (const std::exception& e) {
        Log::line(std::string("Script error: ") + e.what());
    } catch (...) {
        Log::line("Script error: unknown exception");
    }
}

// ---------------------------------------------------------------- drawing

DrawList Engine::buildFrame() {
    DrawList out;
    const double sx = camera_.scrollX, sy = camera_.scrollY;
    auto sceneIt = data_.scenes.find(sceneId_);
    if (sceneIt != data_.scenes.end() && sceneIt->second.background >= 0) {
        const auto& sd = sceneIt->second;
        DrawOp op;
        op.kind = DrawOp::Kind::Image;
        op.key = std::to_string(sd.background) + "-0.png";
        const AssetEntry* e = assets_.find(op.key);
        op.path = e ? stripAssetsPrefix(e->path) : "graphics/1x/background-" + std::to_string(sd.background) + "-0.png";
        op.label = sd.label;
        op.colorSeed = sd.background;
        op.x = -sx;
        op.y = -sy;
        op.w = sd.width;
        op.h = sd.height;
        out.push_back(std::move(op));
    }
    auto drawActor = [&](Actor& a, bool screen) {
        if (!a.drawing_) return;
        DrawOp op;
        op.kind = DrawOp::Kind::Image;
        int strip = 0;
        const auto& anims = a.type_->animations;
        for (size_t i = 0; i < anims.size(); ++i)
            if (anims[i] == a.animation_) strip = static_cast<int>(i);
        const int sprite = a.type_->sprite >= 0 ? a.type_->sprite : a.type_->id;
        op.key = std::to_string(sprite) + "-" + std::to_string(strip) + ".png";
        const AssetEntry* e = assets_.find(op.key);
        op.path = e ? stripAssetsPrefix(e->path)
                    : "graphics/1x/sprite-" + std::to_string(sprite) + "-" + std::to_string(strip) + ".png";
        op.label = a.label_;
        op.colorSeed = a.type_->id;
        op.x = screen ? a.x_ : a.x_ - sx;
        op.y = screen ? a.y_ : a.y_ - sy;
        op.w = a.w_;
        op.h = a.h_;
        op.scaleX = a.scaleX_;
        op.scaleY = a.scaleY_;
        op.angle = a.angle_;
        op.alpha = a.alpha_;
        const double ox = op.x, oy = op.y;
        out.push_back(std::move(op));
        if (!a.drawing_listeners_.empty()) {
            G g(out);
            g.setOrigin(ox, oy);
            callAll(a.drawing_listeners_, g, ox, oy);
        }
    };
    std::vector<Actor*> layered, anchored;
    for (auto& a : actors_) {
        if (!a->alive_) continue;
        (a->anchored_ ? anchored : layered).push_back(a.get());
    }
    std::stable_sort(layered.begin(), layered.end(), [](const Actor* l, const Actor* r) {
        if (l->layer_ != r->layer_) return static_cast<int>(l->layer_) > static_cast<int>(r->layer_);  // back first
        return l->order_ < r->order_;
    });
    std::stable_sort(anchored.begin(), anchored.end(), [](const Actor* l, const Actor* r) { return l->order_ < r->order_; });
    for (auto* a : layered) drawActor(*a, false);
    for (const auto& [n, r] : regions_) {
        if (!r->alive_ || r->mouseOver_.empty() || r->label_.empty()) continue;
        DrawOp op;
        op.kind = DrawOp::Kind::Hint;
        op.label = r->label_;
        op.x = r->x_ - sx;
        op.y = r->y_ - sy;
        op.w = r->w_;
        op.h = r->h_;
        if (op.x >= screenW_ || op.y >= screenH_ || op.x + op.w <= 0 || op.y + op.h <= 0) continue;
        out.push_back(std::move(op));
    }
    for (auto* a : anchored) drawActor(*a, true);
    if (zoom_ != 1) {
        // the zoomed view: the smaller screen rectangle is stretched over the stage
        for (auto& op : out) {
            op.x *= zoom_;
            op.y *= zoom_;
            op.w *= zoom_;
            op.h *= zoom_;
            if (op.kind == DrawOp::Kind::Text) op.size *= zoom_;
        }
    }
    if (!sceneDrawing_.empty()) {
        G g(out);
        g.font = -1;  // the engine's default font before the scene's drawing listeners
        callAll(sceneDrawing_, g, 0.0, 0.0);
    }
    double fa = fadeAlpha();
    if (fa > 0) {
        DrawOp op;
        op.kind = DrawOp::Kind::Rect;
        op.w = screenW_;
        op.h = screenH_;
        op.color = 0x000000ff;
        op.alpha = fa;
        out.push_back(std::move(op));
    }
    return out;
}

// ---------------------------------------------------------------- state dump

std::string Engine::dumpJson() const {
    std::ostringstream o;
    o << "{\"scene\":" << sceneId_ << ",\"name\":\"" << jsonEscape(currentSceneName()) << "\"";
    o << ",\"timeMs\":" << timeMs() << ",\"paused\":" << (paused_ ? "true" : "false");
    o << ",\"transition\":\"" << (phase_ == Phase::FadingOut ? "fade-out" : phase_ == Phase::FadingIn ? "fade-in" : "none")
      << "\"";
    o << ",\"pendingSwitch\":" << (pending_ ? std::to_string(pending_->target) : std::string("null"));
    o << ",\"camera\":{\"x\":" << camera_.scrollX << ",\"y\":" << camera_.scrollY << "}";
    o << ",\"attributes\":{";
    bool first = true;
    for (const auto& [k, v] : attributes_) {
        if (!first) o << ",";
        first = false;
        o << "\"" << jsonEscape(k) << "\":" << jsonValue(v);
    }
    o << "},\"actors\":[";
    first = true;
    for (const auto& a : actors_) {
        if (!a->alive_) continue;
        if (!first) o << ",";
        first = false;
        o << "{\"n\":" << a->number_ << ",\"type\":" << a->type_->id << ",\"label\":\"" << jsonEscape(a->label_)
          << "\",\"x\":" << formatNumber(a->x_) << ",\"y\":" << formatNumber(a->y_)
          << ",\"vx\":" << formatNumber(a->vx_) << ",\"vy\":" << formatNumber(a->vy_)
          << ",\"scaleX\":" << formatNumber(a->scaleX_) << ",\"scaleY\":" << formatNumber(a->scaleY_)
          << ",\"animation\":\"" << jsonEscape(a->animation_) << "\",\"drawing\":" << (a->drawing_ ? "true" : "false")
          << ",\"anchored\":" << (a->anchored_ ? "true" : "false") << "}";
    }
    o << "],\"regions\":[";
    first = true;
    for (const auto& [n, r] : regions_) {
        if (!r->alive_) continue;  // removed from the scene
        if (!first) o << ",";
        first = false;
        o << "{\"n\":" << n << ",\"x\":" << formatNumber(r->x_) << ",\"y\":" << formatNumber(r->y_) << "}";
    }
    o << "],\"channels\":[";
    first = true;
    for (int i = 0; i < Channels::kCount; ++i) {
        const auto& c = channels_.channel(i);
        if (!c.sound && c.volume == 1) continue;
        if (!first) o << ",";
        first = false;
        o << "{\"channel\":" << i << ",\"sound\":" << (c.sound ? std::to_string(c.sound->id) : std::string("null"))
          << ",\"loop\":" << (c.loop ? "true" : "false") << ",\"volume\":" << formatNumber(c.volume)
          << ",\"level\":" << formatNumber(c.level) << "}";
    }
    o << "]}";
    return o.str();
}

}  // namespace mw
