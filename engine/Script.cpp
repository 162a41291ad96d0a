/*
 * Gives scripts their common ground: named attributes tied to C++ fields, messages answered by
 * name, functions hooked to actors, regions, the scene and timers, and calls passed on to the
 * engine. Registration fills plain lists, which setAttribute, getAttribute and receive then search
 * from the front. Listener functions pass through gate before they are stored, so those added
 * during init fall silent while their behaviour is disabled. The engine pointer is used without a
 * null check, so it must be valid whenever these methods run.
 */
#include "engine/Script.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace mw {

Script::Script(Engine* engine) : engine_(engine) {}

// ---- attributes ----

void Script::attribute(const std::string& display, const std::string& field, double* p, double def) {
    // Two tables are filled: nameMap_ leads from the display name to the field name, fields_ from
    // the field name to the storage. Only the address is kept, so p must stay valid as long as
    // attributes are read or set, as a member of the script itself does.
    nameMap_.emplace_back(display, field);
    fields_.push_back({field, p, AttrKind::Number});
    *p = def;
}
void Script::attribute(const std::string& display, const std::string& field, bool* p, bool def) {
    nameMap_.emplace_back(display, field);
    fields_.push_back({field, p, AttrKind::Boolean});
    *p = def;
}
void Script::attribute(const std::string& display, const std::string& field, OptText* p, OptText def) {
    nameMap_.emplace_back(display, field);
    fields_.push_back({field, p, AttrKind::Text});
    *p = std::move(def);
}
// The caller names the kind here because a Value can hold anything. The default is stored without
// a check against that kind; only setAttribute compares them.
void Script::attribute(const std::string& display, const std::string& field, Value* p, AttrKind kind, Value def) {
    nameMap_.emplace_back(display, field);
    fields_.push_back({field, p, kind});
    *p = std::move(def);
}

// The first registration of a display name wins. An unknown name comes back unchanged, so a caller
// may also pass a name that is already internal.
std::string Script::toInternalName(const std::string& display) const {
    for (const auto& [d, f] : nameMap_)
        if (d == display) return f;
    return display;
}

namespace {
bool ofKind(const Value& v, AttrKind k) {
    switch (k) {
        case AttrKind::Actor: return v.kind() == ValueKind::Actor;
        case AttrKind::ActorType: return v.kind() == ValueKind::ActorType;
        case AttrKind::Font: return v.kind() == ValueKind::Font;
        case AttrKind::Sound: return v.kind() == ValueKind::Sound;
        // Kinds not listed above are not checked here and pass with any value.
        default: return true;
    }
}
}  // namespace

// Expects the internal field name; a display name must go through toInternalName first. The value
// is converted to the type of the bound field, and false means that no such field is registered,
// not that the value was unfit.
bool Script::setAttribute(const std::string& field, const Value& v) {
    for (auto& f : fields_) {
        if (f.name != field) continue;
        std::visit(
            [&](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                // The branch is picked at compile time from the pointer type held in the variant.
                // An absent value resets the field to 0, false or no text instead of leaving the
                // old contents.
                if constexpr (std::is_same_v<T, double>) {
                    *p = v.isAbsent() ? 0.0 : v.numeric();
                } else if constexpr (std::is_same_v<T, bool>) {
                    *p = v.isAbsent() ? false : v.integer() != 0;
                } else if constexpr (std::is_same_v<T, OptText>) {
                    // No text and empty text stay distinct: absence is stored as nullopt, not as
                    // "".
                    if (v.isAbsent()) *p = std::nullopt;
                    else *p = v.text();
                } else {
                    // Lists and untyped fields take the value as it is. For the reference kinds a
                    // mismatch stores null, so a sound sent to a Font attribute clears it, and the
                    // call still answers true.
                    if (f.kind == AttrKind::List || f.kind == AttrKind::Any) *p = v;
                    else *p = ofKind(v, f.kind) ? v : Value::null();
                }
            },
            f.ptr);
        return true;
    }
    return false;
}

Value Script::getAttribute(const std::string& field) const {
    for (const auto& f : fields_) {
        if (f.name != field) continue;
        // The field is read at the time of the call, so changes the script made directly to its
        // member are seen here.
        return std::visit(
            [](auto* p) -> Value {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<T, double>) return Value::boxNumber(*p);
                else if constexpr (std::is_same_v<T, bool>) return Value(*p);
                else if constexpr (std::is_same_v<T, OptText>) return Value::fromOptText(*p);
                else return *p;
            },
            f.ptr);
    }
    // An unknown field gives the same null as a field that holds null.
    return Value::null();
}

// Does nothing here, and setAttribute does not call it: whoever wants the notice after a change
// has to call it separately.
void Script::propertyChanged(const std::string&, const Value&) {}

// ---- messages ----

void Script::addMessage(const std::string& name, MessageEntry entry) {
    // Names stay unique: adding a name again replaces its handler in place, so the last
    // registration wins.
    for (auto& [n, e] : messages_)
        if (n == name) {
            e = std::move(entry);
            return;
        }
    messages_.emplace_back(name, std::move(entry));
}

bool Script::hasMessage(const std::string& name) const {
    for (const auto& [n, e] : messages_)
        if (n == name) return true;
    return false;
}

// Runs the handler for the name and gives back its result. Without a handler the message goes to
// forwardMessage and the answer is null.
Value Script::receive(const std::string& name, const ListPtr& args) {
    for (auto& [n, e] : messages_) {
        if (n != name) continue;
        try {
            return e(args);
        } catch (const ScriptError& err) {
            // A ScriptError ends only this message: it is reported to the engine's boundary, then
            // the message is forwarded as if it had no handler. Exceptions of other types pass
            // through to the caller.
            engine_->boundary().fault(err.what());
            forwardMessage(name);
            return Value::null();
        }
    }
    forwardMessage(name);
    return Value::null();
}

double Script::argNumber(const ListPtr& args, size_t i) {
    // A missing list, a short list and an absent entry all count as 0, so handlers can read
    // optional arguments without checking the length.
    if (!args || i >= args->size()) return 0;
    const Value& v = (*args)[i];
    return v.isAbsent() ? 0 : v.numeric();
}

OptText Script::argText(const ListPtr& args, size_t i) {
    if (!args || i >= args->size()) return std::nullopt;
    const Value& v = (*args)[i];
    if (v.isAbsent()) return std::nullopt;
    return v.text();
}

Value Script::argAny(const ListPtr& args, size_t i) {
    // None marks an argument that was not passed; an entry that is present is returned as it
    // stands, even when it is null.
    if (!args || i >= args->size()) return Value::none();
    return (*args)[i];
}

void Script::requireArgs(const ListPtr& args, const std::string& block) {
    // Thrown inside a handler, this is caught by receive, which reports it with the block's name
    // in front.
    if (!args) throw ScriptError(block + ": no argument list");
}

// ---- listener registrations ----

template <class... A>
std::function<void(A...)> Script::gate(std::function<void(A...)> fn) {
    // Only functions registered during init are tied to the behaviour's enabled flag; later ones
    // run regardless of it.
    if (!inInit_) return fn;
    // Held weakly, so a stored listener does not keep the behaviour alive. The wrapper is captured
    // now, so it must be set before init registers anything.
    std::weak_ptr<Behavior> w = wrapper;
    return [w, fn = std::move(fn)](A... a) {
        auto b = w.lock();
        // The flag is read at each call, so disabling and enabling take effect without registering
        // again. A call that comes while disabled is dropped, not kept for later. With no wrapper
        // left to ask, the function still runs.
        if (b && !b->enabled) return;
        fn(a...);
    };
}

namespace {
ActorPtr ownActor(Script* s) {
    if (auto* as = dynamic_cast<ActorScript*>(s)) return as->actor;
    return nullptr;
}
void nullActor(Script* s) {
    std::string name = s->className();
    if (s->wrapper && !s->wrapper->className.empty()) {
        name = s->wrapper->className;
        // Drops the 8 characters of "scripts.", so "scripts.MyAssets" is logged as "MyAssets".
        if (name.rfind("scripts.", 0) == 0) name = name.substr(8);
    }
    Log::line("Error in " + name + ": Cannot add listener function to null actor.");
}
}  // namespace

void Script::addWhenUpdatedListener(ActorPtr actor, std::function<void(double)> fn) {
    // The target is chosen in order: the actor given, then the script's own actor, then the scene.
    // A null actor is therefore no error here, unlike in the listeners below that call nullActor.
    if (!actor) actor = ownActor(this);
    auto g = gate(std::move(fn));
    if (actor) actor->updated_.push_back({weak_from_this(), std::move(g)});
    else engine_->addSceneUpdated(shared_from_this(), std::move(g));
}

void Script::addWhenDrawingListener(std::function<void(G&, double, double)> fn) {
    auto actor = ownActor(this);
    auto g = gate(std::move(fn));
    // The actor's list gets a weak reference to the script, so registering does not extend the
    // script's life. shared_from_this in the scene branch throws unless a shared_ptr already owns
    // the script, which rules out calling it from a constructor.
    if (actor) actor->drawing_listeners_.push_back({weak_from_this(), std::move(g)});
    else engine_->addSceneDrawing(shared_from_this(), std::move(g));
}

void Script::addCollisionListener(ActorPtr actor, std::function<void(const Collision&)> fn) {
    if (!actor) actor = ownActor(this);
    // A scene script has no own actor to fall back on, so the mistake is logged and nothing is
    // registered.
    if (!actor) return nullActor(this);
    actor->collision_.push_back({weak_from_this(), gate(std::move(fn))});
}

void Script::addWhenKilledListener(std::function<void()> fn) {
    auto actor = ownActor(this);
    if (!actor) return nullActor(this);
    actor->killed_.push_back({weak_from_this(), gate(std::move(fn))});
}

void Script::addMouseOverActorListener(ActorPtr actor, std::function<void(int)> fn) {
    // No fallback to the script's own actor here: a null actor is logged and the function is
    // dropped.
    if (!actor) return nullActor(this);
    actor->mouseOver_.push_back({weak_from_this(), gate(std::move(fn))});
}

void Script::addMouseOverActorListener(RegionPtr region, std::function<void(int)> fn) {
    if (!region) return nullActor(this);
    region->mouseOver_.push_back({weak_from_this(), gate(std::move(fn))});
}

void Script::addWhenCreatedListener(ActorPtr actor, std::function<void()> fn) {
    if (!actor) return nullActor(this);
    actor->created_.push_back({weak_from_this(), gate(std::move(fn))});
}

void Script::addPauseListener(std::function<void(bool)> fn) {
    // Pause and mouse listeners belong to the scene, so no actor is needed and actor scripts may
    // add them too.
    engine_->addPauseListener(shared_from_this(), gate(std::move(fn)));
}

void Script::addMousePressedListener(std::function<void()> fn) {
    engine_->addMousePressed(shared_from_this(), gate(std::move(fn)));
}

void Script::addMouseReleasedListener(std::function<void()> fn) {
    engine_->addMouseReleased(shared_from_this(), gate(std::move(fn)));
}

void Script::addActorEntersRegionListener(RegionPtr region, std::function<void(ActorPtr)> fn) {
    if (!region) return nullActor(this);
    region->enters_.push_back({weak_from_this(), gate(std::move(fn))});
}

void Script::addSceneCollisionListener(ActorTypePtr a, ActorTypePtr b, std::function<void(const Collision&)> fn) {
    engine_->addSceneCollision(shared_from_this(), std::move(a), std::move(b), gate(std::move(fn)));
}

void Script::runLater(double ms, std::function<void()> fn, ActorPtr owner) {
    // The gate is asked when the timer fires, not now: a function set during init is skipped if
    // its behaviour is disabled at that moment.
    engine_->addTimer(ms, false, gate(std::move(fn)), owner);
}

void Script::runPeriodically(double ms, std::function<void()> fn, ActorPtr owner) {
    engine_->addTimer(ms, true, gate(std::move(fn)), owner);
}

// ---- forwarded engine operations ----

Value Script::getGameAttribute(const std::string& name) const { return engine_->getGameAttribute(name); }
void Script::setGameAttribute(const std::string& name, const Value& v) { engine_->setGameAttribute(name, v); }
ActorPtr Script::getActor(int n) const { return engine_->getActor(n); }
RegionPtr Script::getRegion(int n) const { return engine_->getRegion(n); }
ActorTypePtr Script::getActorType(int id) const { return engine_->getActorType(id); }
ActorPtr Script::getLastCreatedActor() const { return engine_->getLastCreatedActor(); }
ActorPtr Script::createRecycledActor(ActorTypePtr type, double x, double y, Layer layer) {
    return engine_->createRecycledActor(std::move(type), x, y, layer);
}
void Script::recycleActor(ActorPtr a) { engine_->recycleActor(a); }
void Script::removeRegion(RegionPtr r) { engine_->removeRegion(r); }
bool Script::switchScene(int id, Transition out, Transition in) { return engine_->switchScene(id, out, in); }
void Script::reloadCurrentScene(Transition out, Transition in) { engine_->reloadCurrentScene(out, in); }
std::string Script::getCurrentSceneName() const { return engine_->currentSceneName(); }
int Script::getCurrentScene() const { return engine_->currentSceneId(); }
std::optional<int> Script::getIDForScene(const std::string& name) const { return engine_->idForScene(name); }
void Script::saveGame(const std::string& slot, std::function<void(bool)> done) { engine_->saveGame(slot, done); }
void Script::loadGame(const std::string& slot, std::function<void(bool)> done) { engine_->loadGame(slot, done); }
Value Script::sayToScene(const std::string& behavior, const std::string& msg, const Value& args) {
    return engine_->sayToScene(behavior, msg, args);
}
void Script::shoutToScene(const std::string& msg, const Value& args) { engine_->shoutToScene(msg, args); }
bool Script::sceneHasBehavior(const std::string& name) const { return engine_->sceneHasBehavior(name); }
Value Script::getValueForScene(const std::string& behavior, const std::string& field) const {
    // Reads an attribute of another script by its internal field name. A missing behaviour, one
    // without a script and an unknown field all give null, so the caller cannot tell them apart.
    auto b = engine_->sceneBehavior(behavior);
    if (!b || !b->script) return Value::null();
    return b->script->getAttribute(field);
}
void Script::simulateKeyPress(const std::string& c) { engine_->input().simulateKeyPress(c); }
void Script::simulateKeyRelease(const std::string& c) { engine_->input().simulateKeyRelease(c); }
bool Script::isKeyDown(const std::string& c) const { return engine_->input().isKeyDown(c); }
bool Script::isKeyPressed(const std::string& c) const { return engine_->input().isKeyPressed(c); }
bool Script::isKeyReleased(const std::string& c) const { return engine_->input().isKeyReleased(c); }
SoundPtr Script::getSound(int id) const { return engine_->getSound(id); }
void Script::playSound(SoundPtr s) { engine_->playSound(std::move(s)); }
void Script::playSoundOnChannel(SoundPtr s, int ch) { engine_->playSoundOnChannel(std::move(s), ch); }
void Script::loopSoundOnChannel(SoundPtr s, int ch) { engine_->loopSoundOnChannel(std::move(s), ch); }
void Script::fadeOutSoundOnChannel(int ch, double s) { engine_->channels().fadeOut(ch, s); }
void Script::fadeInSoundOnChannel(int ch, double s) { engine_->channels().fadeIn(ch, s); }
void Script::stopSoundOnChannel(int ch) { engine_->channels().stop(ch); }
void Script::stopAllSounds() { engine_->channels().stopAll(); }
void Script::setVolumeForChannel(double v, int ch) { engine_->channels().setVolume(v, ch); }
void Script::loadAtlas(int id) { engine_->loadAtlas(id); }
void Script::cameraFollow(ActorPtr a) { engine_->cameraFollow(a); }
double Script::getScreenX() const { return engine_->screenX(); }
double Script::getScreenY() const { return engine_->screenY(); }
int Script::getScreenWidth() const { return engine_->screenWidth(); }
int Script::getScreenHeight() const { return engine_->screenHeight(); }
// The cast drops the fraction: a width of 480.9 is reported as 480.
int Script::getSceneWidth() const { return static_cast<int>(engine_->sceneWidth()); }
int Script::getSceneHeight() const { return static_cast<int>(engine_->sceneHeight()); }
double Script::getMouseX() const { return engine_->input().pointer().x; }
double Script::getMouseY() const { return engine_->input().pointer().y; }
bool Script::isMouseDown() const { return engine_->input().pointer().down; }
bool Script::isMousePressed() const { return engine_->input().pointer().pressed; }
bool Script::isMouseReleased() const { return engine_->input().pointer().released; }
bool Script::isPaused() const { return engine_->isPaused(); }
void Script::pause() { engine_->pause(); }
void Script::unpause() { engine_->unpause(); }
long long Script::randomInt(long long lo, long long hi) { return engine_->randomInt(lo, hi); }
double Script::randomFloat() { return engine_->randomFloat(); }

// Turns a value into a number without throwing for absent ones: none and null count as 0.
double Script::asNumber(const Value& v) const {
    switch (v.kind()) {
        case ValueKind::None:
        case ValueKind::Null: return 0;
        case ValueKind::Int:
        case ValueKind::Number:
        case ValueKind::Bool: return v.numeric();
        case ValueKind::Text: {
            const std::string t = *v.optText();
            char* end = nullptr;
            // Reads the longest leading number and ignores what follows: "12abc" gives 12. When no
            // number can be read, as in "abc", the result is NaN, not 0, so bad text stays
            // distinguishable from a real zero.
            double d = std::strtod(t.c_str(), &end);
            if (end == t.c_str()) return std::nan("");
            return d;
        }
        default:
            // Lists, actors and other kinds with no numeric reading are logged and count as 0, so
            // the script carries on.
            Log::line(v.text() + " is not a number!");
            return 0;
    }
}

}  // namespace mw
