// Scenes: switching with fades, loading a layout with its scripts and unloading it, the
// messages to the scene's behaviours and the registrations of its listeners; the camera.
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Registry.h"

namespace mw {

// ---------------------------------------------------------------- switching

std::string Engine::currentSceneName() const {
    auto it = data_.scenes.find(scene_.id);
    return it == data_.scenes.end() ? std::string() : it->second.name;
}

std::optional<int> Engine::idForScene(const std::string& name) const {
    // If scenes share a name, the first one in the map's order is returned.
    for (const auto& [id, s] : data_.scenes)
        if (s.name == name) return id;
    return std::nullopt;
}

void Engine::switchNow(int sceneId) {
    // Checked before anything is torn down, so an unknown id leaves the current scene running.
    if (!data_.scenes.count(sceneId)) {
        Log::line("Cannot switch to scene " + std::to_string(sceneId) + ": no such scene");
        return;
    }
    // A fade or switch still under way is cancelled first, so that it cannot replace the scene
    // loaded here.
    switch_.cancel();
    unloadScene();
    loadScene(sceneId);
}

bool Engine::switchScene(int id, Transition out, Transition in) {
    // The running switch is kept and this request is dropped; the answer tells whether the pending
    // switch already goes to the wanted scene.
    if (transitionRunning()) return switch_.pendingTo(id);  // ignored while a fade runs
    if (!data_.scenes.count(id)) {
        Log::line("Cannot switch to scene " + std::to_string(id) + ": no such scene");
        return switch_.pendingTo(id);
    }
    Log::line("Switching to scene " + std::to_string(id));
    Log::trace("switch to scene " + std::to_string(id) + " (fade out " + formatNumber(out.seconds) +
               " s, fade in " + formatNumber(in.seconds) + " s)");
    // This only files the request. The current scene stays loaded until performSwitch takes it, so
    // the calling script can finish normally.
    switch_.request(id, out, in);
    return true;
}

void Engine::reloadCurrentScene(Transition out, Transition in) { switchScene(scene_.id, out, in); }

void Engine::performSwitch() {
    // The request is copied out first, as its target and fade are needed after the old scene is
    // gone.
    const SceneSwitch::Request r = switch_.take();
    unloadScene();
    loadScene(r.target);
    switch_.fadeIn(r.in);
}

// ---------------------------------------------------------------- loading and unloading

// Every scene ends here: what it owns is replaced whole, once the cycles between actors,
// their scripts and the listeners that hold them are broken.
void Engine::unloadScene() {
    for (auto& a : scene_.actors) clearActor(*a);
    for (auto& [n, a] : scene_.ghosts) clearActor(*a);
    for (auto& [n, r] : scene_.regions) {
        r->alive_ = false;
        r->mouseOver_.clear();
        r->enters_.clear();
    }
    for (auto& b : scene_.behaviors)
        if (b->script) b->script->wrapper.reset();
    input_.endScene();
    // Called before the state is replaced, so the watcher can still read the ending scene's id,
    // though its actors are already cleared.
    if (watch_.sceneEnded) watch_.sceneEnded(*this);
    scene_ = SceneState(data_);
}

void Engine::loadScene(int id) {
    auto it = data_.scenes.find(id);
    if (it == data_.scenes.end()) return;
    const SceneDef& def = it->second;
    scene_.id = id;
    scene_.width = def.width;
    scene_.height = def.height;
    scene_.startStep = steps_;
    Log::trace("scene " + std::to_string(id) + " \"" + def.name + "\" loaded");
    // Atlases queued during the previous scene count as loaded from here on.
    for (int a : queuedAtlases_) loadedAtlases_.push_back(a);
    queuedAtlases_.clear();
    // the fresh scene's view is the stage, unzoomed, centred on the stage's middle
    scene_.camera.x = scene_.screenW / 2.0;
    scene_.camera.y = scene_.screenH / 2.0;
    // The clamping needs the scene's width and height, so those are set above first.
    applyCamera();
    // Physics is reset before the actors are spawned, because spawn adds each of them to it.
    physics_->reset(def.gravityX, def.gravityY, def.actors);

    for (const auto& r : def.regions) scene_.regions[r.number] = std::make_shared<Region>(this, r);
    // the placed actors exist before any script runs, so the scene sheet can reach them
    std::vector<std::pair<ActorPtr, const ActorPlacement*>> placed;
    for (const auto& p : def.actors) {
        auto tIt = data_.actorTypes.find(p.type);
        if (tIt == data_.actorTypes.end()) continue;  // the loader rejects this
        auto a = spawn(tIt->second, p.number, p.label, p.x, p.y, p.layer, p.scaleX, p.scaleY, p.drawing);
        scene_.placed[p.number] = a;
        placed.emplace_back(a, &p);
    }

    // scene behaviours, then the scene's sheet
    for (const auto& ab : def.behaviors) {
        const BehaviorDef* bd = data_.behaviorByName(ab.name);
        auto b = makeScript(ab.name, bd ? bd->className : std::string(), ab.attributes, bd, ab.enabled, nullptr);
        scene_.behaviors.push_back(b);
        // Scene behaviours are made and initialised one by one, so the first one's init runs
        // before the second exists. attachScripts differs: it makes all of an actor's scripts
        // before it initialises any.
        initScript(b);
    }
    if (!def.events.empty()) {
        // The display name loses the prefix of 8 characters while the class name keeps it:
        // "scripts.Foo" is shown as "Foo" and created as "scripts.Foo".
        std::string bare = def.events.rfind("scripts.", 0) == 0 ? def.events.substr(8) : def.events;
        auto b = makeScript(bare, def.events, {}, nullptr, true, nullptr);
        scene_.behaviors.push_back(b);
        initScript(b);
    }

    // then actor by actor: behaviours, its type's sheet, its created listeners
    for (auto& [a, p] : placed) {
        // A scene script or an earlier actor's script may have recycled this one.
        if (!a->alive_) continue;
        if (a->physicsMode() == 2) {
            a->created_.clear();  // no scripts, and none of the created listeners the sheet gave it
            continue;
        }
        attachScripts(a, p->behaviors);
        // If the actor was recycled during its scripts' init, clearActor has emptied the created
        // list and nothing runs here.
        runCreated(a);
    }
    // Done last, after the scripts have had their chance to create and recycle actors.
    if (platform_ && platform_->preparesPictures()) platform_->prepare(scenePictures());
}


// Behaviours of the actor's type, then `extra` (the layout's), then its type's sheet; each
// initialised once all are made.
void Engine::attachScripts(const ActorPtr& a, const std::vector<AttachedBehavior>& extra) {
    if (a->physicsMode() == 2) return;  // no scripts at all
    // A separate list, because a script that recycles its actor clears behaviors_ while the loop
    // at the end is still running.
    std::vector<std::shared_ptr<Behavior>> made;
    auto addOne = [&](const AttachedBehavior& ab) {
        // An unknown behaviour name gives no definition and an empty class name, which makeScript
        // turns into an empty script.
        const BehaviorDef* bd = data_.behaviorByName(ab.name);
        auto b = makeScript(ab.name, bd ? bd->className : std::string(), ab.attributes, bd, ab.enabled, a);
        a->behaviors_.push_back(b);
        made.push_back(b);
    };
    for (const auto& ab : a->type_->behaviors) addOne(ab);
    for (const auto& ab : extra) addOne(ab);
    // A negative id means the type has no sheet.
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
        // One script's init may recycle the actor; the remaining ones are then not initialised.
        if (!a->alive_) break;
        initScript(b);
    }
}

// Builds a behaviour and its script and writes the attributes from the data. It does not call
// init: the callers do that through initScript, so init finds its attributes set.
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
        // An empty script takes the place of a class that could not be created, so the result has
        // a script in either case and the failure stays in the log.
        s = std::make_shared<EmptySceneScript>(this, nullptr);
    }
    s->wrapper = b;
    b->script = s;
    for (const auto& [name, text] : attrs) {
        if (name == "Actor") continue;  // the owner is never written from data
        // The kind decides how the text is read. Without a definition, or for an undeclared name,
        // it stays Any and goes to valueFromData.
        AttrKind kind = AttrKind::Any;
        if (def)
            if (const auto* decl = def->findAttr(name)) kind = decl->kind;
        // The try surrounds a single attribute, so one bad value is logged and the rest are still
        // set.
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
                    // Empty text is caught first because atoi would turn it into 0, which could be
                    // the number of a real actor. The lookup works during loading because the
                    // placed actors are spawned before any script is made.
                    auto pa = text.empty() ? scene_.placed.end() : scene_.placed.find(std::atoi(text.c_str()));
                    v = pa == scene_.placed.end() ? Value::null() : Value(pa->second);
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
    // This reference keeps the script alive if its own init recycles the actor and drops the
    // behaviour.
    auto s = b->script;
    s->inInit_ = true;
    try {
        s->init();
        // Set after init returns, so a script whose init threw stays marked as not initialised.
        s->scriptInit = true;
    } catch (const std::exception& e) {
        Log::line("Error in when created for behavior: " + b->name);
        boundary_.fault(std::string("  ") + e.what());
    } catch (...) {
        boundary_.fault("Error in when created for behavior: " + b->name);
    }
    // Reached after success and after either catch, so the flag does not stay set when init fails.
    s->inInit_ = false;
}

// ---------------------------------------------------------------- messages to the scene's behaviours

std::shared_ptr<Behavior> Engine::sceneBehavior(const std::string& name) const {
    // With duplicate names the first behaviour in loading order answers.
    for (const auto& b : scene_.behaviors)
        if (b->name == name) return b;
    return nullptr;
}

bool Engine::sceneHasBehavior(const std::string& name) const { return sceneBehavior(name) != nullptr; }

Value Engine::route(const std::shared_ptr<Behavior>& b, const std::string& msg, const Value& args) {
    // A missing or disabled behaviour answers with a null value instead of an error, so sayToScene
    // can pass on its lookup unchecked.
    if (!b || !b->enabled || !b->script) return Value::null();
    // Holds the script for the length of the call, in case the message makes its behaviour let go
    // of it.
    auto keep = b->script;
    return keep->receive(msg, args.list());
}

Value Engine::sayToScene(const std::string& behavior, const std::string& msg, const Value& args) {
    return route(sceneBehavior(behavior), msg, args);
}

void Engine::shoutToScene(const std::string& msg, const Value& args) {
    // A copy, so a message handler that changes the scene's behaviours does not disturb the loop.
    auto copy = scene_.behaviors;
    for (auto& b : copy) route(b, msg, args);
}

// ---------------------------------------------------------------- registrations of the scene's listeners

void Engine::addSceneUpdated(const std::shared_ptr<Script>& s, std::function<void(double)> fn) {
    // Like the registrations below, this stores the function with the script that made it, in
    // order of registration. The lists are part of the scene state, so they end with the scene.
    scene_.updated.push_back({s, std::move(fn)});
}
void Engine::addSceneDrawing(const std::shared_ptr<Script>& s, std::function<void(G&, double, double)> fn) {
    scene_.drawing.push_back({s, std::move(fn)});
}
void Engine::addMousePressed(const std::shared_ptr<Script>& s, std::function<void()> fn) {
    scene_.mousePressed.push_back({s, std::move(fn)});
}
void Engine::addMouseReleased(const std::shared_ptr<Script>& s, std::function<void()> fn) {
    scene_.mouseReleased.push_back({s, std::move(fn)});
}
void Engine::addPauseListener(const std::shared_ptr<Script>& s, std::function<void(bool)> fn) {
    scene_.pauseListeners.push_back({s, std::move(fn)});
}
void Engine::addSceneCollision(const std::shared_ptr<Script>& s, ActorTypePtr a, ActorTypePtr b,
                               std::function<void(const Collision&)> fn) {
    // The order of the two types matters: reportContacts passes the collision with the actor of
    // type a first.
    scene_.collisions.push_back({{s, std::move(fn)}, std::move(a), std::move(b)});
}
void Engine::addTimer(double ms, bool repeat, std::function<void()> fn, const ActorPtr& owner) {
    // The timers belong to the scene state too, so those still pending do not outlive the scene.
    scene_.timers.add(ms, repeat, std::move(fn), owner, steps_);
}

// ---------------------------------------------------------------- camera and screen

// The camera phase: the view centres on the camera's location, clamped to the scene.
void Engine::applyCamera() {
    Camera& c = scene_.camera;
    double sx = c.x - scene_.screenW / 2.0;
    double sy = c.y - scene_.screenH / 2.0;
    // In a scene 1000 wide with a screen of 640, a camera at 900 wants a scroll of 580 and gets
    // 360. For a scene smaller than the screen the inner max makes the upper limit 0, which gives
    // scroll 0 and keeps the limits in the order std::clamp requires.
    sx = std::clamp(sx, 0.0, std::max(0.0, scene_.width - scene_.screenW));
    sy = std::clamp(sy, 0.0, std::max(0.0, scene_.height - scene_.screenH));
    // The clamped values go to the scroll alone; the camera's own location may lie closer to the
    // edge than the view can follow.
    c.scrollX = sx;
    c.scrollY = sy;
}

void Engine::cameraFollow(const ActorPtr& a) {
    if (!a) return;
    scene_.camera.x = a->getXCenter();
    scene_.camera.y = a->getYCenter();
    // Applied at once, so code later in the same step already sees the new scroll.
    applyCamera();
}

void Engine::setScreenSize(int w, int h) {
    // At least 1 in each direction, so the view has no zero or negative size. The scroll is not
    // recomputed here; it changes when applyCamera next runs.
    scene_.screenW = std::max(1, w);
    scene_.screenH = std::max(1, h);
}

}  // namespace mw
