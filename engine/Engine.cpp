// Start-up, the frame loop and the step's phases; attributes and saves, sounds, pause, random
// numbers and the test driver's watch.
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Registry.h"
#include "engine/SaveStore.h"

namespace mw {

Engine::Engine(GameData data, Platform* platform)
    : data_(std::move(data)), platform_(platform), scene_(data_) {
    physics_ = std::make_unique<Physics>(data_);
    saves_ = std::make_unique<SaveStore>(platform_ ? platform_->saveDir() : std::string("saves"));
    channels_.setOutput(platform_ ? &platform_->audio() : nullptr);
    Log::setTimeSource([this] { return timeMs(); });
    for (const auto& a : data_.attributes) attributes_[a.name] = a.initial;
}

Engine::~Engine() {
    unloadScene();
    Log::setTimeSource(nullptr);
}

void Engine::setSaveDir(const std::string& dir) { saves_->setDir(dir); }

// ---------------------------------------------------------------- start-up

void Engine::startUp(AssetLoader* catalogue) {
    input_.defineControl("iSHIFT", {16});
    input_.defineControl("iCTRL", {17});
    if (!catalogue) {
        catalogueObject_ = Registry::instance().createObject("scripts.MyAssets", this);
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
}

void Engine::setInitialAttributes(const AttrMap& overrides) {
    for (const auto& [k, v] : overrides) attributes_[k] = v;
}

void Engine::loadInitialScene() { switchNow(data_.initScene); }

void Engine::startAt(int sceneId) { switchNow(sceneId); }

// ---------------------------------------------------------------- the frame loop

void Engine::frame(double elapsedMs) {
    input_.deliverPlayerPointer(steps_);
    saves_->poll();  // a save synced in the background that failed is logged here
    if (!std::isfinite(elapsedMs) || elapsedMs < 0) elapsedMs = 0;
    elapsedMs = std::min(elapsedMs, kMaxFrameMs);
    // a switch whose fade-out has finished (or was 0 s) happens at the start of the frame
    if (switch_.due()) performSwitch();
    pendingMs_ += elapsedMs;
    while (pendingMs_ >= kStepMs - 1e-9) {
        pendingMs_ -= kStepMs;
        step();
    }
    frames_.frameRan();  // drawn when someone asks for it
}

// One 10 ms step, its phases in the order the game's rules fix.
void Engine::step() {
    beginStep();                // the step count, the timers' clocks, the running fade
    advanceTweens(timeMs());    // 1. tweens
    runMouseListeners();        // 2. the scene's mouse-pressed and mouse-released listeners
    runDueTimers();             // 3. due timers (the scene's do not count down while paused)
    runSceneUpdates();          // 4. the scene's update listeners
    stepPhysics();              // 5. physics, then the contacts, reported once each
    regionEntries();            // 6. actors entering regions, after the bodies have moved
    regionMouseStates();        // 7. the regions' mouse states
    stepActors();               // 8. simulated actors: mouse state, then update listeners
    applyCamera();              // 9. the camera
    stepChannels();             // 10. fades of the sound channels
    endStep();                  // 11. the pointer's and keys' marks end, the tilt is read
}

// The timer clocks move at the head of the step, so a timer started in this step's mouse
// listeners is first counted in the next step, like one started later on.
void Engine::beginStep() {
    ++steps_;
    scene_.timers.tick(scene_.paused);
    switch_.advance(kStepMs);
}

void Engine::runMouseListeners() {
    if (input_.pointer().pressed) boundary_.callAll(scene_.mousePressed);
    if (input_.pointer().released) boundary_.callAll(scene_.mouseReleased);
}

void Engine::runDueTimers() { scene_.timers.runDue(scene_.paused, steps_, boundary_); }

void Engine::runSceneUpdates() { boundary_.callAll(scene_.updated, kStepMs); }

void Engine::stepPhysics() {
    const auto contacts = physics_->step(scene_.actors, kStepMs);
    reportContacts(contacts);
    collectRecycled();
}

void Engine::stepChannels() { channels_.step(kStepMs); }

void Engine::endStep() {
    input_.endStep();
    collectRecycled();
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
    if (ok && watch_.saved) watch_.saved(slot, attributes_);
    if (done) done(ok);
}

void Engine::loadGame(const std::string& slot, const std::function<void(bool)>& done) {
    auto m = saves_->read(slot);
    if (m)
        for (const auto& [k, v] : *m) attributes_[k] = v;
    Log::trace("load \"" + slot + "\"" + (m ? "" : ": no saved game"));
    if (done) done(m.has_value());
}

// ---------------------------------------------------------------- sound, pause, random, atlases

SoundPtr Engine::getSound(int id) const {
    auto it = data_.sounds.find(id);
    return it == data_.sounds.end() ? nullptr : SoundPtr(it->second);
}

void Engine::pause() {
    if (transitionRunning()) return;  // a 0 s switch never counts as running
    scene_.paused = true;
    boundary_.callAll(scene_.pauseListeners, true);
}

void Engine::unpause() {
    scene_.paused = false;
    boundary_.callAll(scene_.pauseListeners, false);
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

// ---------------------------------------------------------------- the test driver's watch

void Engine::setWatch(Watch w) {
    boundary_.setWatch(std::move(w.scriptFault));
    watch_ = std::move(w);
}

}  // namespace mw
