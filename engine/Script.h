// Script bases of every behaviour and event sheet, and the operations they call.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/Actor.h"
#include "engine/Draw.h"
#include "engine/GameData.h"
#include "engine/Transition.h"
#include "engine/Value.h"

namespace mw {

class Engine;
class Script;

// An error text thrown by game code; the engine logs it and goes on with the next listener.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The engine's record of one script instance: its display name and enabled flag.
struct Behavior {
    std::string name;
    std::string className;
    bool enabled = true;
    std::shared_ptr<Script> script;
};

using OptText = std::optional<std::string>;

// A block or event reached by name; `args` is the message's argument list, absent when none.
using MessageEntry = std::function<Value(const ListPtr& args)>;

class Script : public std::enable_shared_from_this<Script> {
public:
    explicit Script(Engine* engine);
    virtual ~Script() = default;

    virtual void init() {}
    virtual void forwardMessage(const std::string&) {}
    virtual std::string className() const { return "Script"; }

    // --- attributes: display name -> field name, typed fields bound by pointer ---
    void attribute(const std::string& display, const std::string& field, double* p, double def);
    void attribute(const std::string& display, const std::string& field, bool* p, bool def);
    void attribute(const std::string& display, const std::string& field, OptText* p, OptText def);
    // object kinds (actor, actor type, font, sound) and lists/boxed values
    void attribute(const std::string& display, const std::string& field, Value* p, AttrKind kind, Value def = Value::none());
    std::string toInternalName(const std::string& display) const;
    // Writes a field by field name with the field's kind conversion; false when no such field.
    bool setAttribute(const std::string& field, const Value& v);
    Value getAttribute(const std::string& field) const;
    const std::vector<std::pair<std::string, std::string>>& nameMap() const { return nameMap_; }
    // The attribute-change notification; every behaviour calls it after each own write.
    void propertyChanged(const std::string& field, const Value& v);

    // --- blocks and events, reached by messages ---
    void addMessage(const std::string& name, MessageEntry entry);
    bool hasMessage(const std::string& name) const;
    // The message route into this script (enabled test done by the caller).
    Value receive(const std::string& name, const ListPtr& args);
    // Argument readings of message entries.
    static double argNumber(const ListPtr& args, size_t i);
    static OptText argText(const ListPtr& args, size_t i);
    static Value argAny(const ListPtr& args, size_t i);
    // A block with parameters needs a list: refuses (ScriptError) when it is absent.
    static void requireArgs(const ListPtr& args, const std::string& block);

    // --- listener registrations ---
    void addWhenUpdatedListener(ActorPtr actor, std::function<void(double)> fn);
    void addWhenDrawingListener(std::function<void(G&, double, double)> fn);
    void addCollisionListener(ActorPtr actor, std::function<void(const Collision&)> fn);
    void addWhenKilledListener(std::function<void()> fn);
    void addMouseOverActorListener(ActorPtr actor, std::function<void(int)> fn);
    void addMouseOverActorListener(RegionPtr region, std::function<void(int)> fn);
    void addWhenCreatedListener(ActorPtr actor, std::function<void()> fn);
    void addPauseListener(std::function<void(bool)> fn);
    void addMousePressedListener(std::function<void()> fn);
    void addMouseReleasedListener(std::function<void()> fn);
    void addActorEntersRegionListener(RegionPtr region, std::function<void(ActorPtr)> fn);
    void addSceneCollisionListener(ActorTypePtr a, ActorTypePtr b, std::function<void(const Collision&)> fn);
    void runLater(double ms, std::function<void()> fn, ActorPtr owner = nullptr);
    void runPeriodically(double ms, std::function<void()> fn, ActorPtr owner = nullptr);

    // --- engine operations, forwarded ---
    Engine& engine() const { return *engine_; }
    Value getGameAttribute(const std::string& name) const;
    void setGameAttribute(const std::string& name, const Value& v);
    ActorPtr getActor(int n) const;
    RegionPtr getRegion(int n) const;
    ActorTypePtr getActorType(int id) const;
    ActorPtr getLastCreatedActor() const;
    ActorPtr createRecycledActor(ActorTypePtr type, double x, double y, Layer layer = Layer::Front);
    void recycleActor(ActorPtr a);
    void removeRegion(RegionPtr r);
    bool switchScene(int id, Transition out = {}, Transition in = {});  // as Engine::switchScene
    void reloadCurrentScene(Transition out = {}, Transition in = {});
    std::string getCurrentSceneName() const;
    int getCurrentScene() const;
    std::optional<int> getIDForScene(const std::string& name) const;
    void saveGame(const std::string& slot, std::function<void(bool)> done = {});
    void loadGame(const std::string& slot, std::function<void(bool)> done = {});
    Value sayToScene(const std::string& behavior, const std::string& msg, const Value& args = Value::none());
    void shoutToScene(const std::string& msg, const Value& args = Value::none());
    bool sceneHasBehavior(const std::string& name) const;
    Value getValueForScene(const std::string& behavior, const std::string& field) const;
    void simulateKeyPress(const std::string& control);
    void simulateKeyRelease(const std::string& control);
    bool isKeyDown(const std::string& control) const;
    bool isKeyPressed(const std::string& control) const;
    bool isKeyReleased(const std::string& control) const;
    SoundPtr getSound(int id) const;
    void playSound(SoundPtr s);
    void playSoundOnChannel(SoundPtr s, int ch);
    void loopSoundOnChannel(SoundPtr s, int ch);
    void fadeOutSoundOnChannel(int ch, double seconds);
    void fadeInSoundOnChannel(int ch, double seconds);
    void stopSoundOnChannel(int ch);
    void stopAllSounds();
    void setVolumeForChannel(double volume, int ch);
    void loadAtlas(int id);
    void cameraFollow(ActorPtr a);
    double getScreenX() const;
    double getScreenY() const;
    int getScreenWidth() const;
    int getScreenHeight() const;
    int getSceneWidth() const;
    int getSceneHeight() const;
    double getMouseX() const;
    double getMouseY() const;
    bool isMouseDown() const;
    bool isMousePressed() const;
    bool isMouseReleased() const;
    bool isPaused() const;
    void pause();
    void unpause();
    long long randomInt(long long lo, long long hi);
    double randomFloat();
    // asNumber: absent 0, numbers, booleans 1/0, text by strtod (NaN if none), other 0 + trace.
    double asNumber(const Value& v) const;

    std::shared_ptr<Behavior> wrapper;
    bool scriptInit = false;

protected:
    Engine* engine_;

private:
    friend class Engine;
    // Listeners registered while init runs open with the enabled check.
    template <class... A>
    std::function<void(A...)> gate(std::function<void(A...)> fn);
    bool inInit_ = false;

    using FieldPtr = std::variant<double*, bool*, OptText*, Value*>;
    struct Field {
        std::string name;
        FieldPtr ptr;
        AttrKind kind;
    };
    std::vector<std::pair<std::string, std::string>> nameMap_;
    std::vector<Field> fields_;
    std::vector<std::pair<std::string, MessageEntry>> messages_;
};

class SceneScript : public Script {
public:
    explicit SceneScript(Engine* e) : Script(e) {}
};

class ActorScript : public Script {
public:
    ActorScript(Engine* e, ActorPtr a) : Script(e), actor(std::move(a)) {}
    ActorPtr actor;
};

// A scene script that does nothing: stands in for a class that cannot be found.
class EmptySceneScript : public SceneScript {
public:
    EmptySceneScript(Engine* e, ActorPtr) : SceneScript(e) {}
};

}  // namespace mw
