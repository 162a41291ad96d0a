// "mansion 2": the front of the mansion. The front door is locked until the key from the
// suitcase has been found; with the key, a press opens it in three seconds, with the player
// held still, and the story moves on as the player goes in.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;
constexpr int kLockedCaption = 5;
constexpr int kKeyCaption = 11;
constexpr int kStep19Note = 10;
constexpr int kMapButton = 13;

constexpr double kDoorOpensMs = 3000;
constexpr double kMainLoopFadeSeconds = 3;

class SceneEvents_54 : public SceneSheet {
public:
    explicit SceneEvents_54(Engine* e) : SceneSheet(e, mansion::Mansion2) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(kMapButton);
        objectiveNotes({{12, 17}});
        onCreated(kPlayer, [this] {
            placeAtDoor(kPlayer, 305);
            autosave();
        });
        objectiveNotes({{kStep19Note, 19}});
        autosaveOnEveryTap();
        captionOnTapRegion(2, 9);
        objectiveNotes({{7, 23}, {6, 21}});
        walkingExit(0, kPlayer, mansion::Mansion1, FromLeft::Yes, /*writeFirst=*/true);
        onTapRegion(1, [this] {
            // each test reads the lock afresh; the opening writes it only when it is done
            if (attrIs(attr::MansionLocked, 0)) showCaption(kLockedCaption);
            if (attrIs(attr::MansionLocked, 1)) openTheDoor();
            if (attrIs(attr::MansionLocked, 2)) {
                play(sound::Door);
                goIn();
            }
        });
        onEveryStep([this] {
            if (attrIs(attr::MansionLocked, 1)) recycle(kLockedCaption);
        });
    }

private:
    void openTheDoor() {
        play(sound::LockOpens);
        releaseWalking();
        moveActorY(kKeyCaption, kCaptionY);
        freezePlayer(kPlayer);
        after(kDoorOpensMs, [this] {
            // Each press during the opening starts a timer of its own. The first one's switch
            // drops the others, unless a slow frame runs two of them before that switch: the
            // door is open then, and the story must not move on twice.
            if (!attrIs(attr::MansionLocked, 1)) return;
            recycle(kStep19Note);
            setFlag(attr::ComeFromLeft, true);
            play(sound::Door);
            goIn();
            raiseStoryStep(1);
            setNumber(attr::MansionLocked, 2);
        });
    }

    // Into the hall, where the mansion's own loop takes over from the main loop.
    void goIn() {
        goTo(mansion::Mansion3);
        loopOn(sound::InteriorLoop, MansionLoopChannel);
        fadeOut(MainLoopChannel, kMainLoopFadeSeconds);
    }
};

}  // namespace

void registerSceneEvents_54() { registerScene<SceneEvents_54>(mansion::Mansion2); }

}  // namespace mw::scenes
