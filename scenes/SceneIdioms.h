// The frame of every scene event sheet and the idioms the sheets share: autosave and the
// return to the last save, walking exits, doors and entry placement, captions, objective
// notes, item indicators and the map button, the walking controls and freezing the player,
// sounds, channel roles and the fades of each kind of switch.
//
// A scene sheet derives from SceneSheet, registers itself under "scripts.SceneEvents_<id>"
// with registerScene<T>(id), and its init() lists the scene's listeners in order, calling
// these helpers with the scene's own numbers:
//
//     void init() override {
//         autosaveOnEveryTap();
//         releaseWalkingOnEveryRelease();
//         onCreated(36, [this] { placeAtEntry(36, 50); autosave(); });
//         walkingExit(1, 36, scene::Scene5, FromLeft::Yes);
//         onTapRegion(5, [this] { showCaption(50); });
//         objectiveNotes({{41, 7}, {42, 8}, {43, 9}});
//         mapButton(51);
//     }
//
// Rules the helpers keep, so the sheets need not:
// - Listeners and timers registered while init() runs open with the sheet's enabled check
//   (the engine adds it); timers started inside a body do not check, as the game expects.
// - Actors and regions are fetched by number at every use; a number the layout lacks is
//   logged by the engine and acts on nothing.
// - Attribute tests are equalities with a literal on the numeric value: an attribute that
//   was never set equals nothing, 0 included.
// - A story-step test in a scene without "Score Manager" ends its body with a logged
//   ScriptError (the objective notes log it once per scene instead of once per step).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "common/Names.h"
#include "engine/Registry.h"
#include "engine/Script.h"

namespace mw::scenes {

using namespace mw::names;

using Body = std::function<void()>;

// Fade-out and fade-in of a scene switch, in seconds.
struct Fades {
    double out = 0;
    double in = 0;
};
inline constexpr Fades kCut{0, 0};            // walking, doors, close-ups, New Game, static cards
inline constexpr Fades kSplashFades{1, 1};    // splash screens, the flight's title card
inline constexpr Fades kContinueFades{1, 1};  // Continue, into the scene of the save
inline constexpr Fades kStoryFades{2, 2};     // cut-ins, the ends of interludes, flight restarts
inline constexpr Fades kIntoCorville{0, 2};   // the warehouse into Corville
inline constexpr Fades kAfterHazard{0, 5};    // the return after the player touches a hazard

// What a walking exit writes to "Come from left".
enum class FromLeft { Untouched, Yes, No };

// An objective note: the actor shown at (12, 9) while the story step equals `step`.
struct Note {
    int actor;
    double step;
};

// Parking and showing places.
inline constexpr double kCaptionY = 9;
inline constexpr double kCaptionHiddenY = -243;
inline constexpr double kCaptionMs = 4000;
inline constexpr double kNoteX = 12, kNoteY = 9;
inline constexpr double kMapButtonX = 202, kMapButtonY = -15;
inline constexpr double kRegionOffX = 5000, kRegionOffY = 0;

class SceneSheet : public SceneScript {
public:
    SceneSheet(Engine* e, int sceneId) : SceneScript(e), sceneId_(sceneId) {}
    std::string className() const override { return "SceneEvents_" + std::to_string(sceneId_); }
    void forwardMessage(const std::string&) override {}
    int sceneId() const { return sceneId_; }

protected:
    // ---- listeners: call from init(), in the order of the scene's table ----
    void onTapActor(int actor, Body body);          // mouse state 3 on actor n
    void onTapRegion(int region, Body body);        // mouse state 3 on region n
    void onReleaseOnActor(int actor, Body body);    // mouse state 5 on actor n
    void onCreated(int actor, Body body);           // when actor n is created with the scene
    // Actor-enters-region, acting only when the actor that entered is actor `player`.
    void onEnter(int region, int player, Body body);
    void onEnterBy(int region, std::function<void(ActorPtr)> body);  // any actor
    void onEveryStep(Body body);                    // scene when-updated listener
    void onMousePress(Body body);                   // anywhere on the screen
    void onMouseRelease(Body body);
    void after(double ms, Body body);               // one-shot timer of the scene

    // ---- attribute and story-step tests and writes ----
    bool attrIs(const std::string& name, double literal) const;
    void setFlag(const std::string& name, bool on);              // stored as a boolean
    void setNumber(const std::string& name, long long value);    // stored as a whole number
    // Asks "Score Manager"; throws ScriptError when the answer is not a number.
    double storyStep();
    bool stepIs(double literal) { return storyStep() == literal; }
    void setStoryStep(double step);
    void raiseStoryStep(double by);

    // ---- actors and regions ----
    void moveActor(int actor, double x, double y);  // setX, then setY
    void moveActorX(int actor, double x);
    void moveActorY(int actor, double y);
    void moveRegion(int region, double x, double y);
    void disableRegion(int region);                 // out of reach at (5000, 0)
    // Parks an actor off the stage at x. The walking players carry "Cannot Exit Scene", which
    // would put a parked one back at the edge in the same step (and into the exit there), so
    // its edge check is lifted first.
    void parkOffStage(int actor, double x);
    void setAnimation(int actor, const std::string& name);
    void recycle(int actor);
    // Creates an actor of `type` as a recycled actor; null (logged) when the data lacks it.
    ActorPtr createActor(int type, double x, double y, Layer layer = Layer::Front);
    // Names, from init(), the types the scene creates later: their pictures are then prepared
    // as the scene loads, not on the frame that first shows them.
    void willCreate(std::initializer_list<int> types);

    // ---- autosave and the return to the last save ----
    // Stores the scene's name in "where am i" and saves every attribute to "mySave"; nothing
    // while the scene is on its way out (see leaving).
    void autosave();
    // The mouse-pressed listener whose whole body is the autosave.
    void autosaveOnEveryTap();
    // Loads "mySave" (missing attributes keep their values; no slot changes nothing) and
    // runs `inCallback` inside the load's completion, before the caller goes on.
    void loadLastSave(const Body& inCallback);
    // The id of the scene "where am i" names, or nothing (a missing, non-text or unknown name).
    std::optional<int> savedScene() const;
    // Requests the scene "where am i" names. When it names no scene: no switch, a log line,
    // false. With `untilTaken` a request the engine ignores is made again (see goToWhenFree).
    bool requestSavedScene(Fades fades, bool untilTaken = false);

    // ---- scene switches ----
    // Requests the switch; true when the engine took the request (it ignores requests while
    // a fade runs). A scene the data lacks is logged and refused.
    bool goTo(int scene, Fades fades = kCut);
    // As goTo, but a request the engine ignored is made again every step until it is taken
    // (for instance once the fade-in of the scene has ended). Ends with the scene.
    void goToWhenFree(int scene, Fades fades = kCut);
    // The scene has asked to be left: its switch is under way (a fade-out running) or waits to
    // be taken. The listener that asked may already have written what belongs to the scene it
    // leads to ("telescope" 1 with the fade to the crash); a save now would hold that as done
    // here, and a game continued from it would find the effect lost for good.
    bool leaving() const;

    // ---- walking exits, doors and placement ----
    // Body step of a walking exit: request `target` with a cut, then write "Come from left".
    void leaveWalking(int target, FromLeft fromLeft);
    // A whole walking exit: region `region` entered by actor `player` leaves for `target`.
    // `writeFirst` writes "Come from left" before the request (same effect, kept for order).
    void walkingExit(int region, int player, int target, FromLeft fromLeft, bool writeFirst = false);
    // The same through a door: sound 529 as the player goes.
    void doorwayExit(int region, int player, int target, FromLeft fromLeft);
    // Body steps of the placements on the player's creation (y never changes).
    void placeAtEntry(int player, double x);                       // when "Come from left" is 1
    void placeAtDoor(int player, double x, double clearAfterMs = 0);  // when "Exit building" is 1,
                                                                      // then clears it
    // The placements as their own when-created listeners.
    void entryPlacement(int player, double x);
    void doorPlacement(int player, double x, double clearAfterMs = 0);
    // Body step of a door out of a building or close-up: "Exit building" true, cut to `street`.
    void leaveByDoor(int street);
    // A close-up's back actor: a tap on it goes out by the door to `street`.
    void doorOut(int backActor, int street);
    // A plain way back: a tap on the back actor cuts to `scene` (no attribute written).
    void backTo(int backActor, int scene);

    // ---- captions, notes, indicators, the map button ----
    // Moves the caption to y 9 (or to x, y), and back to y -243 after `ms`; every call starts
    // its own hiding timer.
    void showCaption(int caption, double ms = kCaptionMs);
    void showCaptionAt(int caption, double x, double y, double ms = kCaptionMs);
    void captionOnTapRegion(int region, int caption, double ms = kCaptionMs);
    void captionOnTapActor(int actor, int caption, double ms = kCaptionMs);
    // A once-only caption: when `flag` equals `notYet`, shows the caption for `ms` and writes
    // `done` (when shown, not when hidden). True when it showed.
    bool captionOnce(const std::string& flag, int caption, double ms, long long notYet = 0, long long done = 1);
    // One when-updated listener per note, in the order given.
    void objectiveNotes(std::initializer_list<Note> notes);
    // When-updated: the indicator stands at (12, 9) while `attribute` equals 1.
    void itemIndicator(int actor, const std::string& attribute);
    // When-updated: the map button stands at (202, -15) while "Got Map" equals 1.
    void mapButton(int actor);

    // ---- walking controls and freezing ----
    void releaseWalking();                // "left", then "right"
    void releaseWalkingOnEveryRelease();  // the mouse-released listener of walking scenes
    // The scene sheet's own arrow actors: press on state 3, release on state 5.
    void arrowHandlers(int leftActor, int rightActor);
    // Disables "2 Way Horizontal Movement" on the player and stops its sideways motion, so a
    // frozen player stands still instead of sliding on at the last walking speed.
    void freezePlayer(int player);
    // The cut-in freeze: release both controls, optionally face left idle, then freeze.
    void stopAndFreeze(int player, bool faceLeftIdle = true);
    void unfreezePlayer(int player);

    // ---- sounds ----
    void play(int sound);                 // once, on the first free channel
    void playOn(int sound, int channel);
    void loopOn(int sound, int channel);
    void fadeOut(int channel, double seconds);
    void fadeIn(int channel, double seconds);
    void stop(int channel);
    void stopAfter(int channel, double ms);  // a stop timer of the scene
    void mute(int channel);                  // volume 0, kept for the rest of the run
    // The start of a cut-in: the sting, and channel 28 muted.
    void cutInSting();
    // The end of a cut-in: the main loop fades out over `mainLoopFadeSeconds` and the
    // interlude is requested with 2-second fades.
    void endCutIn(int target, double mainLoopFadeSeconds);

private:
    int sceneId_;
    bool noteErrorLogged_ = false;
    bool switchAwaited_ = false;  // a goToWhenFree request not yet taken
};

// Registers sheet T (constructible from Engine*) as "scripts.SceneEvents_<id>".
template <class T>
void registerScene(int sceneId) {
    Registry::instance().add("scripts.SceneEvents_" + std::to_string(sceneId),
                             [](Engine* e, ActorPtr) -> std::shared_ptr<Script> { return std::make_shared<T>(e); });
}

}  // namespace mw::scenes
