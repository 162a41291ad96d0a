/*
 * Turns scene numbers for actors, regions and sounds into behaviour by wrapping a caller's body in
 * a lambda and handing it to a listener or timer, so the body runs after the helper has returned.
 * Those bodies call back into the same helpers, as a walking exit's listener ends in a scene
 * request. Facts that must outlive a scene travel as game attributes, written before or just after
 * the switch is requested and read by the placement helpers on the other side. A refused switch
 * that is being retried is remembered in the sheet, and autosaving holds off while it waits.
 */
#include "scenes/SceneIdioms.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace mw::scenes {

namespace {
constexpr const char* kConfinement = "Cannot Exit Scene";  // the walking players' edge check
}  // namespace

// ---------------------------------------------------------------- listeners

void SceneSheet::onTapActor(int actor, Body body) {
    // The actor is looked up once, when the listener is registered. The listener is called with
    // various mouse states, and the test for 3 keeps the body from running on the others, such as
    // the 5 of a release.
    addMouseOverActorListener(getActor(actor), [body = std::move(body)](int state) {
        if (state == 3) body();
    });
}

void SceneSheet::onTapRegion(int region, Body body) {
    addMouseOverActorListener(getRegion(region), [body = std::move(body)](int state) {
        if (state == 3) body();
    });
}

void SceneSheet::onReleaseOnActor(int actor, Body body) {
    addMouseOverActorListener(getActor(actor), [body = std::move(body)](int state) {
        if (state == 5) body();
    });
}

void SceneSheet::onCreated(int actor, Body body) { addWhenCreatedListener(getActor(actor), std::move(body)); }

void SceneSheet::onEnter(int region, int player, Body body) {
    // The null test comes first so that an event without an actor can't count as the player. The
    // player is looked up when the event fires, not at registration.
    addActorEntersRegionListener(getRegion(region), [this, player, body = std::move(body)](ActorPtr who) {
        if (who && who == getActor(player)) body();
    });
}

void SceneSheet::onEnterBy(int region, std::function<void(ActorPtr)> body) {
    addActorEntersRegionListener(getRegion(region), std::move(body));
}

void SceneSheet::onEveryStep(Body body) {
    // The number passed to the listener is dropped, so a body run this way counts steps and can't
    // scale its work by elapsed time.
    addWhenUpdatedListener(nullptr, [body = std::move(body)](double) { body(); });
}

void SceneSheet::onMousePress(Body body) { addMousePressedListener(std::move(body)); }
void SceneSheet::onMouseRelease(Body body) { addMouseReleasedListener(std::move(body)); }
void SceneSheet::after(double ms, Body body) { runLater(ms, std::move(body)); }

// ---------------------------------------------------------------- attributes and the story step

bool SceneSheet::attrIs(const std::string& name, double literal) const {
    // Flags stored as booleans by setFlag are tested through here against 1, as attr::ExitBuilding
    // is, so this relies on true comparing equal to 1.
    return equalsLiteral(getGameAttribute(name), literal);
}

void SceneSheet::setFlag(const std::string& name, bool on) { setGameAttribute(name, Value(on)); }
void SceneSheet::setNumber(const std::string& name, long long value) { setGameAttribute(name, Value(value)); }

double SceneSheet::storyStep() {
    // The step lives in a behaviour of the scene and is fetched by message each time; nothing is
    // cached here, so a test made after raiseStoryStep sees what the behaviour answers then.
    Value v = sayToScene(behaviour::ScoreManager, block::GetScore, Value::none());
    if (!v.isNumber())
        throw ScriptError("Invalid cast: scene " + std::to_string(sceneId_) + " got no story step from \"" +
                          behaviour::ScoreManager + "\"");
    return v.numeric();
}

void SceneSheet::setStoryStep(double step) {
    // Block arguments travel as a list even when there is only one, with the number boxed.
    sayToScene(behaviour::ScoreManager, block::SetScore, Value::newList({Value::boxNumber(step)}));
}

void SceneSheet::raiseStoryStep(double by) {
    sayToScene(behaviour::ScoreManager, block::IncrementScore, Value::newList({Value::boxNumber(by)}));
}

// ---------------------------------------------------------------- actors and regions

void SceneSheet::moveActor(int actor, double x, double y) {
    getActor(actor)->setX(x);
    getActor(actor)->setY(y);
}
void SceneSheet::moveActorX(int actor, double x) { getActor(actor)->setX(x); }
void SceneSheet::moveActorY(int actor, double y) { getActor(actor)->setY(y); }
void SceneSheet::moveRegion(int region, double x, double y) { getRegion(region)->setLocation(x, y); }
void SceneSheet::disableRegion(int region) { moveRegion(region, kRegionOffX, kRegionOffY); }
void SceneSheet::parkOffStage(int actor, double x) {
    // No helper here switches this behaviour on again, so an actor brought back from its parking
    // place stays without the edge check.
    getActor(actor)->disableBehavior(kConfinement);
    moveActorX(actor, x);
}
void SceneSheet::setAnimation(int actor, const std::string& name) { getActor(actor)->setAnimation(name); }
void SceneSheet::recycle(int actor) { recycleActor(getActor(actor)); }

ActorPtr SceneSheet::createActor(int type, double x, double y, Layer layer) {
    auto t = getActorType(type);
    // Callers must be ready for a null result before they use the new actor.
    if (!t) {
        Log::line("Scene " + std::to_string(sceneId_) + ": no actor type " + std::to_string(type) + " to create");
        return nullptr;
    }
    return createRecycledActor(t, x, y, layer);
}

void SceneSheet::willCreate(std::initializer_list<int> types) {
    for (int type : types) engine().willCreate(type);
}

// ---------------------------------------------------------------- autosave and return

void SceneSheet::autosave() {
    // the save from before the switch was asked for stays the last one
    if (leaving()) return;
    // The name has to be written before the save, because the save stores the attributes as they
    // stand and savedScene later reads this one to find the way back.
    setGameAttribute(attr::WhereAmI, Value(getCurrentSceneName()));
    saveGame(SaveSlot, [](bool) {});
}

void SceneSheet::autosaveOnEveryTap() {
    onMousePress([this] { autosave(); });
}

void SceneSheet::loadLastSave(const Body& inCallback) {
    // The body is captured by reference, which holds only because the load completes before
    // loadGame returns; a load that finished later would need a copy. The bool is ignored, so the
    // body also runs when nothing was loaded.
    loadGame(SaveSlot, [&inCallback](bool) {
        if (inCallback) inCallback();
    });
}

std::optional<int> SceneSheet::savedScene() const {
    auto name = getGameAttribute(attr::WhereAmI).optText();
    if (!name) return std::nullopt;
    return getIDForScene(*name);
}

bool SceneSheet::requestSavedScene(Fades fades, bool untilTaken) {
    auto id = savedScene();
    if (!id) {
        Log::line("Scene " + std::to_string(sceneId_) + ": \"" + attr::WhereAmI + "\" names no scene (" +
                  getGameAttribute(attr::WhereAmI).text() + "); staying here");
        return false;
    }
    // True here means that the request was handed to the retry loop, not that the engine has
    // accepted it. Without untilTaken the answer is the engine's own.
    if (untilTaken) {
        goToWhenFree(*id, fades);
        return true;
    }
    return goTo(*id, fades);
}

// ---------------------------------------------------------------- switches

bool SceneSheet::goTo(int scene, Fades fades) {
    // A cut takes the same path as a fade, with both lengths 0.
    return switchScene(scene, createFadeOut(fades.out), createFadeIn(fades.in));
}

void SceneSheet::goToWhenFree(int scene, Fades fades) {
    // goTo answers false both for an unknown scene and for a busy engine. Ruling out the first
    // here keeps an unknown number from being asked for again on every step.
    if (!engine().data().scenes.count(scene)) {
        Log::line("Scene " + std::to_string(sceneId_) + ": no scene " + std::to_string(scene) + " to switch to");
        return;
    }
    if (goTo(scene, fades)) return;
    // ignored while a transition runs: ask again next step
    switchAwaited_ = true;
    // The flag goes up before the timer starts, so leaving() is true through the whole wait. It is
    // not lowered once the request is taken, which keeps autosaves off until the sheet is gone.
    runLater(Engine::kStepMs, [this, scene, fades] { goToWhenFree(scene, fades); });
}

bool SceneSheet::leaving() const { return engine().switchPending() || switchAwaited_; }

// ---------------------------------------------------------------- exits, doors, placement

namespace {
void writeFromLeft(Script& s, FromLeft f) {
    // Untouched leaves whatever an earlier scene wrote, which differs from No, which stores false.
    if (f == FromLeft::Untouched) return;
    s.setGameAttribute(attr::ComeFromLeft, Value(f == FromLeft::Yes));
}
}  // namespace

void SceneSheet::leaveWalking(int target, FromLeft fromLeft) {
    goTo(target, kCut);
    writeFromLeft(*this, fromLeft);
}

void SceneSheet::walkingExit(int region, int player, int target, FromLeft fromLeft, bool writeFirst) {
    onEnter(region, player, [this, target, fromLeft, writeFirst] {
        if (writeFirst) {
            writeFromLeft(*this, fromLeft);
            goTo(target, kCut);
        } else {
            leaveWalking(target, fromLeft);
        }
    });
}

void SceneSheet::doorwayExit(int region, int player, int target, FromLeft fromLeft) {
    onEnter(region, player, [this, target, fromLeft] {
        play(sound::Door);
        leaveWalking(target, fromLeft);
    });
}

void SceneSheet::placeAtEntry(int player, double x) {
    // With x 50, a player arriving after FromLeft::Yes starts at 50; after No, or with the
    // attribute never set, the player keeps the position from the layout.
    if (attrIs(attr::ComeFromLeft, 1)) moveActorX(player, x);
}

void SceneSheet::placeAtDoor(int player, double x, double clearAfterMs) {
    // A player who didn't come out by a door is not moved, and the attribute is not written.
    if (!attrIs(attr::ExitBuilding, 1)) return;
    moveActorX(player, x);
    // A positive delay keeps the attribute true for that long after the placement, so other tests
    // of it in the scene still succeed meanwhile; 0 clears it within this call.
    if (clearAfterMs > 0)
        runLater(clearAfterMs, [this] { setFlag(attr::ExitBuilding, false); });
    else
        setFlag(attr::ExitBuilding, false);
}

void SceneSheet::entryPlacement(int player, double x) {
    onCreated(player, [this, player, x] { placeAtEntry(player, x); });
}

void SceneSheet::doorPlacement(int player, double x, double clearAfterMs) {
    onCreated(player, [this, player, x, clearAfterMs] { placeAtDoor(player, x, clearAfterMs); });
}

void SceneSheet::leaveByDoor(int street) {
    // Set before the switch is requested, so the street's door placement finds it when its player
    // is created.
    setFlag(attr::ExitBuilding, true);
    goTo(street, kCut);
}

void SceneSheet::doorOut(int backActor, int street) {
    onTapActor(backActor, [this, street] { leaveByDoor(street); });
}

void SceneSheet::backTo(int backActor, int scene) {
    onTapActor(backActor, [this, scene] { goTo(scene, kCut); });
}

// ---------------------------------------------------------------- captions, notes, indicators

void SceneSheet::showCaption(int caption, double ms) {
    // Only y changes, so the caption must already have the right x in the layout. Timers aren't
    // cancelled: shown at 0 ms and again at 3000 ms with the default 4000, the caption is hidden
    // at 4000 by the first timer.
    moveActorY(caption, kCaptionY);
    runLater(ms, [this, caption] { moveActorY(caption, kCaptionHiddenY); });
}

void SceneSheet::showCaptionAt(int caption, double x, double y, double ms) {
    moveActor(caption, x, y);
    runLater(ms, [this, caption] { moveActorY(caption, kCaptionHiddenY); });
}

void SceneSheet::captionOnTapRegion(int region, int caption, double ms) {
    onTapRegion(region, [this, caption, ms] { showCaption(caption, ms); });
}

void SceneSheet::captionOnTapActor(int actor, int caption, double ms) {
    onTapActor(actor, [this, caption, ms] { showCaption(caption, ms); });
}

bool SceneSheet::captionOnce(const std::string& flag, int caption, double ms, long long notYet, long long done) {
    // The flag must have been set beforehand, since an unset attribute doesn't equal even 0. With
    // the defaults, a flag of 0 shows the caption and becomes 1, and the next call stops here.
    if (!attrIs(flag, static_cast<double>(notYet))) return false;
    moveActorY(caption, kCaptionY);
    // Writing the flag now keeps a body that runs every step from showing the caption again and
    // piling up timers while it is still visible.
    setNumber(flag, done);
    runLater(ms, [this, caption] { moveActorY(caption, kCaptionHiddenY); });
    return true;
}

void SceneSheet::objectiveNotes(std::initializer_list<Note> notes) {
    for (const Note& n : notes) {
        // The note is captured by value because the initializer list no longer exists when the
        // listener runs.
        onEveryStep([this, n] {
            double step;
            try {
                step = storyStep();
            } catch (const ScriptError& e) {
                // asked every step: say it once per scene
                if (!noteErrorLogged_) Log::line(e.what());
                // All notes of the sheet share this flag, so the first one to fail logs and the
                // rest stay silent.
                noteErrorLogged_ = true;
                return;
            }
            // A match sets the position again on each step, and a mismatch moves nothing. With the
            // note {42, 8}, actor 42 goes to its place once the step is exactly 8.
            if (step == n.step) moveActor(n.actor, kNoteX, kNoteY);
        });
    }
}

void SceneSheet::itemIndicator(int actor, const std::string& attribute) {
    onEveryStep([this, actor, attribute] {
        // This is an equality, so an attribute holding 2 doesn't bring the indicator up.
        if (attrIs(attribute, 1)) moveActor(actor, kNoteX, kNoteY);
    });
}

void SceneSheet::mapButton(int actor) {
    onEveryStep([this, actor] {
        if (attrIs(attr::GotMap, 1)) moveActor(actor, kMapButtonX, kMapButtonY);
    });
}

// ---------------------------------------------------------------- walking

void SceneSheet::releaseWalking() {
    simulateKeyRelease(control::Left);
    simulateKeyRelease(control::Right);
}

void SceneSheet::releaseWalkingOnEveryRelease() {
    // Not tied to an actor, so a press begun on an arrow also ends when the button is let go
    // elsewhere.
    onMouseRelease([this] { releaseWalking(); });
}

void SceneSheet::arrowHandlers(int leftActor, int rightActor) {
    onTapActor(leftActor, [this] { simulateKeyPress(control::Left); });
    onTapActor(rightActor, [this] { simulateKeyPress(control::Right); });
    onReleaseOnActor(leftActor, [this] { simulateKeyRelease(control::Left); });
    onReleaseOnActor(rightActor, [this] { simulateKeyRelease(control::Right); });
}

void SceneSheet::freezePlayer(int player) {
    // The behaviour is switched off before the speed is zeroed, so that it can't set a new speed
    // afterwards.
    getActor(player)->disableBehavior(behaviour::Walking);
    getActor(player)->setXVelocity(0);
}

void SceneSheet::stopAndFreeze(int player, bool faceLeftIdle) {
    // Letting go of the controls first means no simulated key is still held when unfreezePlayer
    // enables walking again.
    releaseWalking();
    if (faceLeftIdle) setAnimation(player, animation::LeftIdle);
    freezePlayer(player);
}

void SceneSheet::unfreezePlayer(int player) { getActor(player)->enableBehavior(behaviour::Walking); }

// ---------------------------------------------------------------- sounds

void SceneSheet::play(int sound) { playSound(getSound(sound)); }
void SceneSheet::playOn(int sound, int channel) { playSoundOnChannel(getSound(sound), channel); }
void SceneSheet::loopOn(int sound, int channel) { loopSoundOnChannel(getSound(sound), channel); }
void SceneSheet::fadeOut(int channel, double seconds) { fadeOutSoundOnChannel(channel, seconds); }
void SceneSheet::fadeIn(int channel, double seconds) { fadeInSoundOnChannel(channel, seconds); }
void SceneSheet::stop(int channel) { stopSoundOnChannel(channel); }
void SceneSheet::stopAfter(int channel, double ms) {
    // The timer acts on the channel, not on a particular sound, so it also stops one started there
    // in the meantime.
    runLater(ms, [this, channel] { stopSoundOnChannel(channel); });
}
// The volume comes first in the engine call and the channel second.
void SceneSheet::mute(int channel) { setVolumeForChannel(0, channel); }

void SceneSheet::cutInSting() {
    play(sound::Sting);
    mute(CutInMuteChannel);
}

void SceneSheet::endCutIn(int target, double mainLoopFadeSeconds) {
    // Neither call waits for its fade, so sound and picture fade side by side, each over its own
    // length.
    fadeOut(MainLoopChannel, mainLoopFadeSeconds);
    goTo(target, kStoryFades);
}

}  // namespace mw::scenes
