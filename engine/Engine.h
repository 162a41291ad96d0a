// The engine: it keeps the order of things. Each 10 ms step runs its phases in the order the
// game's rules fix (Engine::step); the parts hold the data: the scene's state (SceneState,
// replaced whole as a scene ends), its timers (Timers), the player's input (InputState), the
// switch between scenes (SceneSwitch), the frame's drawing and the state dump (FrameBuilder),
// where game code runs (ScriptBoundary), the bodies and contacts (Physics), the sound
// channels (Channels), the saves (SaveStore).
//
// Where the methods live:
//   Engine.cpp        start-up, the frame loop and the step's phases, attributes and saves,
//                     sounds, pause, random numbers, the test driver's watch
//   EngineScenes.cpp  switching, loading and unloading scenes with their scripts, messages
//                     to the scene's behaviours, the camera and the screen
//   EngineActors.cpp  actors and regions: lookups, creation, recycling, and the phases that
//                     move them (tweens, contacts, region entries, mouse states, updates)
//   FrameBuilder.cpp  lastFrame(), scenePictures(), dumpJson()
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Actor.h"
#include "engine/Assets.h"
#include "engine/Draw.h"
#include "engine/FrameBuilder.h"
#include "engine/GameData.h"
#include "engine/InputState.h"
#include "engine/SceneState.h"
#include "engine/SceneSwitch.h"
#include "engine/Script.h"
#include "engine/ScriptBoundary.h"
#include "engine/Sound.h"
#include "engine/Transition.h"
#include "engine/Value.h"

namespace mw {

class Physics;
class Platform;
class SaveStore;
struct Contact;

using AttrMap = std::map<std::string, Value>;

class Engine {
public:
    static constexpr double kStepMs = 10.0;
    static constexpr double kMaxFrameMs = 200.0;
    static constexpr double kFps = 65.0;

    // ======================================================== Engine.cpp
    // --- start-up and the frame loop ---
    Engine(GameData data, Platform* platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Defines the engine's own controls, creates the catalogue, runs the loading progress and
    // copies the game attributes' initial values. `catalogue` may be null (tests).
    // A null catalogue: the engine creates "scripts.MyAssets" from the registry, if registered.
    void startUp(AssetLoader* catalogue = nullptr);
    void setInitialAttributes(const AttrMap& overrides);  // after the data's initial values
    void loadInitialScene();                               // the data's initScene
    void startAt(int sceneId);                             // instead of the initial scene
    // One frame: elapsed time (capped at 200 ms), fixed 10 ms steps. The frame's drawing is
    // built when it is first asked for (lastFrame), so a run nobody watches draws nothing.
    void frame(double elapsedMs);
    void step();
    long long stepCount() const { return steps_; }  // the steps run so far
    double timeMs() const { return static_cast<double>(steps_) * kStepMs; }  // engine time
    double sceneTimeMs() const { return static_cast<double>(steps_ - scene_.startStep) * kStepMs; }

    // --- the parts ---
    const GameData& data() const { return data_; }
    Platform* platform() const { return platform_; }
    Physics& physics() { return *physics_; }
    // The player's input: the platform and the scenario runner feed it, the steps read it.
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    SaveStore& saves() { return *saves_; }
    Channels& channels() { return channels_; }
    AssetMap& assets() { return assets_; }

    // --- game attributes and saves ---
    Value getGameAttribute(const std::string& name) const;
    void setGameAttribute(const std::string& name, const Value& v);
    const AttrMap& gameAttributes() const { return attributes_; }
    void saveGame(const std::string& slot, const std::function<void(bool)>& done);
    void loadGame(const std::string& slot, const std::function<void(bool)>& done);
    void setSaveDir(const std::string& dir);

    // --- sound ---
    SoundPtr getSound(int id) const;
    void playSound(SoundPtr s) { channels_.play(std::move(s), timeMs()); }
    void playSoundOnChannel(SoundPtr s, int ch) { channels_.playOn(std::move(s), ch, timeMs()); }
    void loopSoundOnChannel(SoundPtr s, int ch) { channels_.loopOn(std::move(s), ch, timeMs()); }

    // --- pause ---
    bool isPaused() const { return scene_.paused; }
    void pause();
    void unpause();

    // --- random numbers (seeded so headless runs repeat exactly) ---
    void seedRandom(std::uint64_t seed) { rng_.seed(seed); }
    long long randomInt(long long lo, long long hi);
    double randomFloat();

    // --- atlases ---
    void loadAtlas(int id);
    const std::vector<int>& loadedAtlases() const { return loadedAtlases_; }

    // --- the script boundary, and what a test driver watches ---
    // Where every listener, block and init runs: a fault is logged, never thrown on.
    const ScriptBoundary& boundary() const { return boundary_; }
    // What a test driver sees from outside the game: each exception caught at the script
    // boundary, each save written, and each scene as it ends (its actors dead, its id, the
    // attributes and the keys held as the next scene will find them). Empty members watch
    // nothing; each engine has its own.
    struct Watch {
        std::function<void(const std::string& text)> scriptFault;
        std::function<void(const std::string& slot, const AttrMap& attrs)> saved;
        std::function<void(const Engine& engine)> sceneEnded = {};
    };
    void setWatch(Watch w);

    // ======================================================== EngineScenes.cpp
    // --- scenes ---
    // Switch at once, without fades (scenario `scene N`).
    void switchNow(int sceneId);
    // Requests a switch, made at the start of the frame after the fade-out. Ignored while a
    // fade runs and for a scene the data lacks. Answers whether a switch to `id` is pending
    // now: this request taken, or the same one already on its way.
    bool switchScene(int id, Transition out, Transition in);
    void reloadCurrentScene(Transition out, Transition in);
    int currentSceneId() const { return scene_.id; }
    std::string currentSceneName() const;
    std::optional<int> idForScene(const std::string& name) const;
    bool transitionRunning() const { return switch_.fading(); }  // a fade above 0 s is running
    bool switchPending() const { return switch_.pending(); }
    double fadeAlpha() const { return switch_.alpha(); }  // 0..1 of the fade drawn above everything
    double sceneWidth() const { return scene_.width; }
    double sceneHeight() const { return scene_.height; }
    // A scene's script names a type it will create later, so its pictures are prepared with
    // the scene's (a behaviour's actor-type attributes name theirs already). Call as it loads.
    void willCreate(int typeId) { scene_.typesToCreate.insert(typeId); }

    // --- messages to the scene's behaviours ---
    Value sayToScene(const std::string& behavior, const std::string& msg, const Value& args);
    void shoutToScene(const std::string& msg, const Value& args);
    bool sceneHasBehavior(const std::string& name) const;
    std::shared_ptr<Behavior> sceneBehavior(const std::string& name) const;
    static Value route(const std::shared_ptr<Behavior>& b, const std::string& msg, const Value& args);

    // --- camera and screen ---
    void cameraFollow(const ActorPtr& a);
    Camera& camera() { return scene_.camera; }
    double screenX() const { return scene_.camera.scrollX; }
    double screenY() const { return scene_.camera.scrollY; }
    int screenWidth() const { return scene_.screenW; }
    int screenHeight() const { return scene_.screenH; }
    void setScreenSize(int w, int h);  // the zoom behaviour's view rectangle
    double zoom() const { return scene_.zoom; }
    void setZoom(double z) { scene_.zoom = z; }

    // --- registration, used by Script ---
    void addSceneUpdated(const std::shared_ptr<Script>& s, std::function<void(double)> fn);
    void addSceneDrawing(const std::shared_ptr<Script>& s, std::function<void(G&, double, double)> fn);
    void addMousePressed(const std::shared_ptr<Script>& s, std::function<void()> fn);
    void addMouseReleased(const std::shared_ptr<Script>& s, std::function<void()> fn);
    void addPauseListener(const std::shared_ptr<Script>& s, std::function<void(bool)> fn);
    void addSceneCollision(const std::shared_ptr<Script>& s, ActorTypePtr a, ActorTypePtr b,
                           std::function<void(const Collision&)> fn);
    void addTimer(double ms, bool repeat, std::function<void()> fn, const ActorPtr& owner);
    size_t liveTimers() const { return scene_.timers.size(); }

    // ======================================================== EngineActors.cpp
    ActorPtr getActor(int n) const;
    RegionPtr getRegion(int n) const;
    ActorTypePtr getActorType(int id) const;
    GroupPtr getGroup(int id) const;
    const std::vector<ActorPtr>& actors() const { return scene_.actors; }
    std::vector<ActorPtr> getActorsOfType(const ActorTypePtr& t) const;
    const std::map<int, RegionPtr>& regions() const { return scene_.regions; }
    // Takes a region out of the scene: no more mouse states or entries; getRegion keeps
    // answering the inert region, so a sheet that still names it finds something harmless.
    void removeRegion(const RegionPtr& r);
    ActorPtr createRecycledActor(ActorTypePtr type, double x, double y, Layer layer);
    ActorPtr getLastCreatedActor() const { return lastCreated_.lock(); }
    void recycleActor(const ActorPtr& a);
    void killActor(const ActorPtr& a);
    bool isSimulated(const Actor& a) const;
    void anchor(Actor& a);
    // Logs a sheet's use of an actor or region the layout lacks (once per scene and caller).
    void reportMissing(const std::string& what, int n) const;

    // ======================================================== FrameBuilder.cpp
    // The drawing of the last frame, with the drawing listeners run as it is built.
    const DrawList& lastFrame() { return frames_.lastFrame(*this); }
    // What the current scene can show (FrameBuilder::scenePictures); told to the platform
    // as the scene loads.
    DrawList scenePictures() const { return FrameBuilder::scenePictures(*this); }
    // JSON of the whole state (scenario `dump`).
    std::string dumpJson() const { return FrameBuilder::dumpJson(*this); }

private:
    // ---- the step's phases, in the order the rules fix (in Engine.cpp unless named) ----
    void beginStep();          // the step count, the timers' clocks, the running fade
    void advanceTweens(double nowMs);  // EngineActors.cpp
    void runMouseListeners();  // the scene's mouse-pressed and mouse-released listeners
    void runDueTimers();
    void runSceneUpdates();
    void stepPhysics();        // the bodies move, then their contacts are reported
    void reportContacts(const std::vector<Contact>& contacts);  // EngineActors.cpp
    void regionEntries();      // EngineActors.cpp
    void regionMouseStates();  // EngineActors.cpp
    void stepActors();         // EngineActors.cpp: simulated actors' mouse states and updates
    void applyCamera();        // EngineScenes.cpp
    void stepChannels();
    void endStep();            // the input's marks of the step end; recycled actors leave

    // ---- EngineScenes.cpp ----
    void performSwitch();
    void loadScene(int id);
    void unloadScene();
    std::shared_ptr<Behavior> makeScript(const std::string& display, const std::string& className,
                                         const std::vector<std::pair<std::string, std::string>>& attrs,
                                         const BehaviorDef* def, bool enabled, const ActorPtr& actor);
    void initScript(const std::shared_ptr<Behavior>& b);
    void attachScripts(const ActorPtr& a, const std::vector<AttachedBehavior>& extra);

    // ---- EngineActors.cpp ----
    ActorPtr spawn(const ActorTypePtr& type, int number, const std::string& label, double x, double y,
                   Layer layer, double sx, double sy, bool drawing);
    void clearActor(Actor& a);
    void runCreated(const ActorPtr& a);
    void collectRecycled();
    int mouseStateFor(bool inside, int prev, bool region) const;
    bool pointerOver(const Actor& a) const;

    GameData data_;
    Platform* platform_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<SaveStore> saves_;
    Channels channels_;
    AssetMap assets_;
    AttrMap attributes_;
    std::shared_ptr<void> catalogueObject_;

    SceneState scene_;
    SceneSwitch switch_;
    InputState input_;
    FrameBuilder frames_;
    ScriptBoundary boundary_;
    Watch watch_;

    long long steps_ = 0;
    double pendingMs_ = 0;  // time of the frames not yet stepped
    bool reportingCollisions_ = false;
    std::weak_ptr<Actor> lastCreated_;  // outlives its scene
    long long orderSeq_ = 0;            // drawing order of the actors created so far
    mutable std::map<int, GroupPtr> groups_;
    std::mt19937_64 rng_{12345};
    std::vector<int> queuedAtlases_, loadedAtlases_;

    friend class Actor;
    friend class FrameBuilder;
};

}  // namespace mw
