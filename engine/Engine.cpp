#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineDetail.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Registry.h"
#include "engine/SaveStore.h"

namespace mw {

namespace {
Engine::Watch& watch() {
    static Engine::Watch w;
    return w;
}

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
}  // namespace

Engine* Engine::current() { return gCurrent; }

void Engine::setWatch(Watch w) { watch() = std::move(w); }

void Engine::scriptFault(const std::string& text) {
    Log::line(text);
    if (watch().scriptFault) watch().scriptFault(text);
}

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
    saves_->poll();  // a save synced in the background that failed is logged here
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
    frameDrawn_ = false;  // drawn when someone asks for it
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

const DrawList& Engine::lastFrame() {
    if (!frameDrawn_) {
        lastFrame_ = buildFrame();
        frameDrawn_ = true;
    }
    return lastFrame_;
}

DrawList Engine::draw() { return lastFrame(); }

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

// ---------------------------------------------------------------- attributes and saves

Value Engine::getGameAttribute(const std::string& name) const {
    auto it = attributes_.find(name);
    return it == attributes_.end() ? Value::none() : it->second;
}

void Engine::setGameAttribute(const std::string& name, const Value& v) { attributes_[name] = v; }

void Engine::saveGame(const std::string& slot, const std::function<void(bool)>& done) {
    bool ok = saves_->write(slot, attributes_);
    Log::trace("save \"" + slot + "\"" + (ok ? "" : " failed"));
    if (ok && watch().saved) watch().saved(slot, attributes_);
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
        scriptFault(e.what());
    } catch (const std::exception& e) {
        scriptFault(std::string("Script error: ") + e.what());
    } catch (...) {
        scriptFault("Script error: unknown exception");
    }
}

}  // namespace mw
