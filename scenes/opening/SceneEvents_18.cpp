// "Scene 2": Durby's first street, outside the motel. The "so quiet" caption, the first-visit
// cue, the mother-dream cut-in, the motel door and the way on to the office street.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kStreetPlayer;
constexpr int kRoomLoopChannel = 2;

class SceneEvents_18 : public DurbyStreet {
public:
    explicit SceneEvents_18(Engine* e) : DurbyStreet(e, scene::Scene2) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(53);
        autosaveOnEveryTap();
        captionOnTapRegion(1, 52);
        // Shown once: SoQuiet goes to 1 as the caption appears, so later entries stop at the test.
        // The caption comes at 1 second and goes at 4, since the inner timer starts inside the
        // outer one.
        after(1000, [this] {
            if (!attrIs(attr::SoQuiet, 0)) return;
            moveActorY(51, kCaptionY);
            setAnimation(kPlayer, animation::LeftIdle);
            setNumber(attr::SoQuiet, 1);
            after(3000, [this] { moveActorY(51, kCaptionHiddenY); });
        });
        onEnter(3, kPlayer, [this] {
            if (attrIs(attr::MotherDream, 0)) motherDreamCutIn();
        });
        objectiveNotes({{48, 23}, {47, 21}, {46, 19}, {45, 17}, {44, 15}, {43, 9}, {41, 8}, {40, 7}});
        // Hit is set inside the timer, together with the sound and not on creation, so it stays 0
        // until the cue has been started.
        onCreated(kPlayer, [this] {
            if (attrIs(attr::Hit, 0)) {
                after(1000, [this] {
                    play(sound::FirstVisit);
                    setNumber(attr::Hit, 1);
                });
            }
            setAnimation(kPlayer, animation::LeftIdle);
        });
        // CrowGone is 0 until the crow has been dealt with at the office window, and then no
        // ambience starts here. The values 1 and 2 both start the loop and differ only in the
        // fade, 2 or 3 seconds.
        onEnter(4, kPlayer, [this] {
            goTo(scene::Scene3);
            if (attrIs(attr::CrowGone, 1)) {
                loopOn(sound::Ambience, AmbienceChannel);
                fadeIn(AmbienceChannel, 2);
            }
            if (attrIs(attr::CrowGone, 2)) {
                loopOn(sound::Ambience, AmbienceChannel);
                fadeIn(AmbienceChannel, 3);
            }
            setFlag(attr::ComeFromLeft, false);
        });
        objectiveNotes({{39, 4}});
        // The way back in leads to Scene1NoAerial and not to Scene1, so the new-game sheet with
        // its frozen start is not run again.
        onEnter(2, kPlayer, [this] {
            goTo(scene::Scene1NoAerial);
            play(sound::Door);
            setFlag(attr::ComeFromLeft, true);
            loopOn(sound::RoomLoop, kRoomLoopChannel);
            fadeOut(MainLoopChannel, 2);
        });
        entryPlacement(kPlayer, kStreetEntryX);
    }

private:
    // The player is frozen through the 3 seconds of the caption. MotherDream becomes 1 only as the
    // scene is left, and from then on the region does nothing.
    void motherDreamCutIn() {
        cutInSting();
        stopAndFreeze(kPlayer);
        moveActorY(50, kCaptionY);
        after(3000, [this] {
            goTo(scene::MotherDream, kStoryFades);
            fadeOut(MainLoopChannel, 3);
            setNumber(attr::MotherDream, 1);
        });
    }
};

}  // namespace

void registerSceneEvents_18() { registerScene<SceneEvents_18>(scene::Scene2); }

}  // namespace mw::scenes
