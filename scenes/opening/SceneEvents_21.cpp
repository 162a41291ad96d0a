// "Scene 3": the Durby street with the office building. The crow, the spot under the window
// at story steps 2 to 4, the office window's door, and the ambience faded out on the way off.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kStreetPlayer;
constexpr int kCrow = 41;

class SceneEvents_21 : public DurbyStreet {
public:
    explicit SceneEvents_21(Engine* e) : DurbyStreet(e, scene::Scene3) {}

    void init() override {
        // Like the other streets: a finger that slides off an arrow and lifts must not leave
        // the player walking on through the streets.
        releaseWalkingOnEveryRelease();
        mapButton(58);
        autosaveOnEveryTap();
        captionOnTapRegion(5, 57);
        onCreated(kPlayer, [this] {
            if (attrIs(attr::CrowGone, 1)) {
                after(1000, [this] {
                    moveActorY(55, kCaptionY);
                    setNumber(attr::CrowGone, 2);
                    after(kCaptionMs, [this] { moveActorY(55, kCaptionHiddenY); });
                });
            }
            placeAtDoor(kPlayer, 206);
        });
        objectiveNotes({{54, 23}, {53, 21}, {52, 19}, {51, 17}, {49, 15}, {48, 9}, {47, 8}});
        onCreated(kPlayer, [this] {
            setAnimation(kPlayer, animation::LeftIdle);
            autosave();
        });
        objectiveNotes({{39, 4}});
        onEnter(1, kPlayer, [this] {
            setFlag(attr::ComeFromLeft, true);
            goTo(scene::Scene2);
            fadeOut(AmbienceChannel, 2);
            stopAfter(AmbienceChannel, 2000);
        });
        onTapRegion(2, [this] { goTo(scene::OfficeWindow); });
        onEnter(3, kPlayer, [this] {
            goTo(scene::Scene4);
            fadeOut(AmbienceChannel, 3);
            setFlag(attr::ComeFromLeft, false);
            stopAfter(AmbienceChannel, 2000);
        });
        onEveryStep([this] {
            for (double step : {2.0, 3.0, 4.0}) {
                if (!stepIs(step)) continue;
                moveActor(43, 39, -3);
                moveRegion(4, 63, 209);
            }
        });
        onEnter(4, kPlayer, [this] {
            play(sound::Cue);
            showCaptionAt(45, 56, kCaptionY);
        });
        objectiveNotes({{46, 7}});
        onEveryStep([this] {
            if (attrIs(attr::CrowGone, 1)) moveActorX(kCrow, -2000);
            if (attrIs(attr::CrowGone, 2)) moveActorX(kCrow, -2000);
        });
        entryPlacement(kPlayer, kStreetEntryX);
    }
};

}  // namespace

void registerSceneEvents_21() { registerScene<SceneEvents_21>(scene::Scene3); }

}  // namespace mw::scenes
