// The engine: frame loop, scenes, actors, regions, listeners, timers, attributes, saves,
// messages, sound channels, input controls, camera, tweens and physics.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Actor.h"
#include "engine/Assets.h"
#include "engine/Draw.h"
#include "engine/GameData.h"
#include "engine/InputSink.h"
#include "engine/Script.h"
#include "engine/Sound.h"
#include "engine/Transition.h"
#include "engine/Value.h"

namespace mw {

class Physics;
class Platform;
class SaveStore;

using AttrMap = std::map<std::string, Value>;

struct Timer {
    long long dueStep = 0;
    long long seq = 0;
    double intervalMs = 0;
    bool repeat = false;
    bool cancelled = false;
    std::function<void()> fn;
    std::weak_ptr<Actor> owner;
    bool hasOwner = false;
    long long generation = 0;  // the scene it belongs to
};

struct Pointer {
    double x = 0, y = 0;  // stage (screen) pixels
    bool down = false;
    bool pressed = false;   // a press arrived since the last step
    bool released = false;  // a release arrived since the last step
};

struct Camera {
    double x = 240, y = 160;  // the location the view centres on
    double scrollX = 0, scrollY = 0;
    bool moved = false;
};

class Engine : public InputSink {
public:
    static constexpr double kStepMs = 10.0;
    static constexpr double kMaxFrameMs = 200.0;
    static constexpr double kFps = 65.0;

    Engine(GameData data, Platform* platform);
    // The engine being run (the catalogue reaches it while it is created by name).
    static Engine* current();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- start-up and the frame loop ---
    // Defines the engine's own controls, creates the catalogue, runs the loading progress and
    // copies the game attributes' initial values. `catalogue` may be null (tests).
    // A null catalogue: the engine creates "scripts.MyAssets" from the registry, if registered.
    void startUp(AssetLoader* catalogue = nullptr);
    bool started() const { return started_; }
    void setInitialAttributes(const AttrMap& overrides);  // after the data's initial values
    void loadInitialScene();                               // the data's initScene
    void startAt(int sceneId);                             // instead of the initial scene
    // One frame: elapsed time (capped at 200 ms), fixed 10 ms steps. The frame's drawing is
    // built when it is first asked for (draw, lastFrame), so a run nobody watches draws nothing.
    void frame(double elapsedMs);
    void step();
    DrawList draw();
    // Switch at once, without fades (scenario `scene N`).
    void switchNow(int sceneId);

    // --- scenes ---
    // Requests a switch, made at the start of the frame after the fade-out. Ignored while a
    // fade runs and for a scene the data lacks. Answers whether a switch to `id` is pending
    // now: this request taken, or the same one already on its way.
    bool switchScene(int id, Transition out, Transition in);
    void reloadCurrentScene(Transition out, Transition in);
    int currentSceneId() const { return sceneId_; }
    std::string currentSceneName() const;
    std::optional<int> idForScene(const std::string& name) const;
    bool transitionRunning() const;  // a fade above 0 s is running
    bool switchPending() const { return pending_.has_value(); }
    double fadeAlpha() const;  // 0..1 of the fade drawn above everything
    double sceneWidth() const { return sceneW_; }
    double sceneHeight() const { return sceneH_; }
    long long stepCount() const override { return steps_; }
    double timeMs() const { return static_cast<double>(steps_) * kStepMs; }  // engine time
    double sceneTimeMs() const { return static_cast<double>(steps_ - sceneStartStep_) * kStepMs; }

    // --- actors and regions ---
    ActorPtr getActor(int n) const;
    RegionPtr getRegion(int n) const;
    ActorTypePtr getActorType(int id) const;
    GroupPtr getGroup(int id) const;
    const std::vector<ActorPtr>& actors() const { return actors_; }
    std::vector<ActorPtr> getActorsOfType(const ActorTypePtr& t) const;
    const std::map<int, RegionPtr>& regions() const { return regions_; }
    // Takes a region out of the scene: no more mouse states or entries; getRegion keeps
    // answering the inert region, so a sheet that still names it finds something harmless.
    void removeRegion(const RegionPtr& r);
    ActorPtr createRecycledActor(ActorTypePtr type, double x, double y, Layer layer);
    ActorPtr getLastCreatedActor() const { return lastCreated_.lock(); }
    void recycleActor(const ActorPtr& a);
    void killActor(const ActorPtr& a);
    bool isSimulated(const Actor& a) const;
    void anchor(Actor& a);

    // --- camera and screen ---
    void cameraFollow(const ActorPtr& a);
    Camera& camera() { return camera_; }
    double screenX() const { return camera_.scrollX; }
    double screenY() const { return camera_.scrollY; }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h);  // the zoom behaviour's view rectangle
    double zoom() const { return zoom_; }
    void setZoom(double z) { zoom_ = z; }

    // --- game attributes and saves ---
    Value getGameAttribute(const std::string& name) const;
    void setGameAttribute(const std::string& name, const Value& v);
    const AttrMap& gameAttributes() const { return attributes_; }
    void saveGame(const std::string& slot, const std::function<void(bool)>& done);
    void loadGame(const std::string& slot, const std::function<void(bool)>& done);
    SaveStore& saves() { return *saves_; }
    void setSaveDir(const std::string& dir);

    // --- messages to behaviours ---
    Value sayToScene(const std::string& behavior, const std::string& msg, const Value& args);
    void shoutToScene(const std::string& msg, const Value& args);
    bool sceneHasBehavior(const std::string& name) const;
    std::shared_ptr<Behavior> sceneBehavior(const std::string& name) const;
    static Value route(const std::shared_ptr<Behavior>& b, const std::string& msg, const Value& args);

    // --- input ---
    void defineControl(const std::string& name, std::vector<int> keyCodes);
    void enableInput() { inputEnabled_ = true; }
    const std::vector<std::pair<std::string, std::vector<int>>>& controls() const { return controls_; }
    void simulateKeyPress(const std::string& control);
    void simulateKeyRelease(const std::string& control);
    bool isKeyDown(const std::string& control) const;
    bool isKeyPressed(const std::string& control) const;
    bool isKeyReleased(const std::string& control) const;
    const Pointer& pointer() const { return pointer_; }
    double accelX() const { return accelX_; }
    double accelY() const { return accelY_; }
    double joystickDirection(int stick) const;
    double joystickDistance(int stick) const;
    // InputSink (the platform and the scenario runner feed these)
    void pointerMove(double x, double y) override;
    void pointerDown(double x, double y) override;
    void pointerUp(double x, double y) override;
    void keyDown(int keyCode) override;
    void keyUp(int keyCode) override;
    void accelerometer(double gx, double gy) override;
    void joystick(int stick, double directionDeg, double distance) override;

    // --- sound ---
    SoundPtr getSound(int id) const;
    Channels& channels() { return channels_; }
    void playSound(SoundPtr s) { channels_.play(std::move(s), timeMs()); }
    void playSoundOnChannel(SoundPtr s, int ch) { channels_.playOn(std::move(s), ch, timeMs()); }
    void loopSoundOnChannel(SoundPtr s, int ch) { channels_.loopOn(std::move(s), ch, timeMs()); }

    // --- pause ---
    bool isPaused() const { return paused_; }
    void pause();
    void unpause();

    // --- random numbers (seeded so headless runs repeat exactly) ---
    void seedRandom(std::uint64_t seed) { rng_.seed(seed); }
    long long randomInt(long long lo, long long hi);
    double randomFloat();

    // --- atlases ---
    void loadAtlas(int id);
    const std::vector<int>& loadedAtlases() const { return loadedAtlases_; }
    AssetMap& assets() { return assets_; }

    // --- game data, platform ---
    const GameData& data() const { return data_; }
    Platform* platform() const { return platform_; }
    Physics& physics() { return *physics_; }

    // --- registration, used by Script ---
    void addSceneUpdated(const std::shared_ptr<Script>& s, std::function<void(double)> fn);
    void addSceneDrawing(const std::shared_ptr<Script>& s, std::function<void(G&, double, double)> fn);
    void addMousePressed(const std::shared_ptr<Script>& s, std::function<void()> fn);
    void addMouseReleased(const std::shared_ptr<Script>& s, std::function<void()> fn);
    void addPauseListener(const std::shared_ptr<Script>& s, std::function<void(bool)> fn);
    void addSceneCollision(const std::shared_ptr<Script>& s, ActorTypePtr a, ActorTypePtr b,
                           std::function<void(const Collision&)> fn);
    void addTimer(double ms, bool repeat, std::function<void()> fn, const ActorPtr& owner);
    size_t liveTimers() const { return timers_.size() + freeTimers_.size(); }

    // Game code that keeps per-scene state of its own (the joystick stand-in) resets it here:
    // every hook runs whenever a scene ends.
    static void onSceneEnd(std::function<void()> hook);

    // Runs one listener body at the script boundary: errors are logged, never thrown on.
    static void guarded(const std::function<void()>& body);
    // Logs an exception caught at the script boundary (a listener, an init, a message).
    static void scriptFault(const std::string& text);

    // What a test driver sees from outside the game: each exception caught at the script
    // boundary and each save written. Process-wide, like the log; empty members watch nothing.
    struct Watch {
        std::function<void(const std::string& text)> scriptFault;
        std::function<void(const std::string& slot, const AttrMap& attrs)> saved;
    };
    static void setWatch(Watch w);
    // Logs a sheet's use of an actor or region the layout lacks (once per scene and caller).
    void reportMissing(const std::string& what, int n) const;

    // JSON of the whole state (scenario `dump`).
    std::string dumpJson() const;
    // What the current scene can show, one operation a picture, drawn nowhere: its backdrop,
    // every animation of each actor in it and of each type its behaviours create, its
    // labelled regions, the game's fonts. Told to the platform as the scene loads.
    DrawList scenePictures() const;
    // A scene's script names a type it will create later, so its pictures are prepared with
    // the scene's (a behaviour's actor-type attributes name theirs already). Call as it loads.
    void willCreate(int typeId) { typesToCreate_.insert(typeId); }
    // The drawing of the last frame, with the drawing listeners run as it is built.
    const DrawList& lastFrame();

private:
    struct PendingSwitch {
        int target;
        Transition out, in;
    };
    enum class Phase { None, FadingOut, FadingIn };

    void loadScene(int id);
    void unloadScene();
    std::shared_ptr<Behavior> makeScript(const std::string& display, const std::string& className,
                                         const std::vector<std::pair<std::string, std::string>>& attrs,
                                         const BehaviorDef* def, bool enabled, const ActorPtr& actor);
    void initScript(const std::shared_ptr<Behavior>& b);
    ActorPtr spawn(const ActorTypePtr& type, int number, const std::string& label, double x, double y,
                   Layer layer, double sx, double sy, bool drawing);
    void attachScripts(const ActorPtr& a, const std::vector<AttachedBehavior>& extra);
    void clearActor(Actor& a);
    DrawList buildFrame();
    void runCreated(const ActorPtr& a);
    void runTimers();
    void schedule(const std::shared_ptr<Timer>& t, long long steps);
    void advanceTweens(double nowMs);
    void regionsStep();
    void regionEntries();
    void actorsStep();
    void applyCamera();
    void collectRecycled();
    void advanceTransition();
    void performSwitch();
    int mouseStateFor(bool inside, int prev, bool region) const;
    bool pointerOver(const Actor& a) const;
    std::vector<int> keysOf(const std::string& control) const;

    GameData data_;
    Platform* platform_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<SaveStore> saves_;
    Channels channels_;
    AssetMap assets_;
    AttrMap attributes_;

    // the running scene
    int sceneId_ = -1;
    double sceneW_ = 480, sceneH_ = 320;
    std::vector<std::shared_ptr<Behavior>> sceneBehaviors_;  // behaviours, then the sheet
    std::vector<ActorPtr> actors_;                           // in creation order
    std::map<int, ActorPtr> placed_;                         // layout number -> actor
    std::map<int, RegionPtr> regions_;
    std::weak_ptr<Actor> lastCreated_;
    std::vector<Listener<std::function<void(double)>>> sceneUpdated_;
    std::vector<Listener<std::function<void(G&, double, double)>>> sceneDrawing_;
    std::vector<Listener<std::function<void()>>> mousePressed_, mouseReleased_;
    std::vector<Listener<std::function<void(bool)>>> pauseListeners_;
    struct SceneCollision {
        Listener<std::function<void(const Collision&)>> l;
        ActorTypePtr a, b;
    };
    std::vector<SceneCollision> sceneCollisions_;
    std::vector<std::shared_ptr<Timer>> timers_;  // heap by (dueStep, seq), on timerClock_
    // timers of actors the pause never holds: they count every step (heap on steps_)
    std::vector<std::shared_ptr<Timer>> freeTimers_;
    long long timerSeq_ = 0;
    long long timerClock_ = 0;  // counts unpaused steps
    // caches filled by const lookups
    mutable std::set<std::string> missingReported_;
    std::set<int> typesToCreate_;  // named by the current scene's scripts
    mutable std::map<int, ActorPtr> ghosts_;  // stand-ins for numbers the layout lacks
    mutable std::map<int, RegionPtr> ghostRegions_;
    mutable std::map<int, GroupPtr> groups_;
    bool reportingCollisions_ = false;
    long long sceneGeneration_ = 0;
    std::shared_ptr<void> catalogueObject_;
    bool started_ = false;
    long long orderSeq_ = 0;

    // time and transitions
    long long steps_ = 0;
    long long sceneStartStep_ = 0;
    double pendingMs_ = 0;
    std::optional<PendingSwitch> pending_;
    Phase phase_ = Phase::None;
    double fadeMs_ = 0, fadeElapsed_ = 0;
    bool inStep_ = false;

    // view
    Camera camera_;
    int screenW_ = 480, screenH_ = 320;
    double zoom_ = 1;

    // input
    bool inputEnabled_ = false;
    std::vector<std::pair<std::string, std::vector<int>>> controls_;
    std::set<int> keysDown_;
    std::set<int> keysPressed_, keysReleased_;  // since the last step
    Pointer pointer_;
    double accelX_ = 0, accelY_ = 0, pendingAccelX_ = 0, pendingAccelY_ = 0;
    double joyDir_[3] = {0, 0, 0}, joyDist_[3] = {0, 0, 0};

    bool paused_ = false;
    std::mt19937_64 rng_{12345};
    std::vector<int> queuedAtlases_, loadedAtlases_;
    DrawList lastFrame_;
    bool frameDrawn_ = true;  // lastFrame_ shows the last frame (before the first: nothing)

    friend class Actor;
    friend class Script;
    friend class Physics;
};

}  // namespace mw
