// Scenes: switching with fades, loading a layout with its scripts, unloading; the camera.
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineDetail.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Registry.h"

namespace mw {

namespace {
std::vector<std::function<void()>>& sceneEndHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Engine::onSceneEnd(std::function<void()> hook) { sceneEndHooks().push_back(std::move(hook)); }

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

bool Engine::switchScene(int id, Transition out, Transition in) {
    const auto pendingTo = [&] { return pending_ && pending_->target == id; };
    if (transitionRunning()) return pendingTo();  // ignored while a fade runs
    if (!data_.scenes.count(id)) {
        Log::line("Cannot switch to scene " + std::to_string(id) + ": no such scene");
        return pendingTo();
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
    return true;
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
    typesToCreate_.clear();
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
    physics_->reset(def.gravityX, def.gravityY, def.actors);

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
    if (platform_ && platform_->preparesPictures()) platform_->prepare(scenePictures());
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
        scriptFault(std::string("  ") + e.what());
    } catch (...) {
        scriptFault("Error in when created for behavior: " + b->name);
    }
    s->inInit_ = false;
}

void Engine::runCreated(const ActorPtr& a) {
    auto list = std::move(a->created_);
    a->created_.clear();
    callAll(list);
}

}  // namespace mw
