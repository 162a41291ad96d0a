// "Scene 4": a plain Durby street between the office street and "Scene 5". A picture shows
// at story step 4; walking back to the office street starts its ambience once the crow is gone.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kStreetPlayer;
constexpr int kPicture = 39;

class SceneEvents_22 : public DurbyStreet {
public:
    explicit SceneEvents_22(Engine* e) : DurbyStreet(e, scene::Scene4) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(49);
        autosaveOnEveryTap();
        objectiveNotes({{47, 23}, {46, 21}, {45, 19}, {44, 17}, {43, 15}, {42, 9}, {41, 8}, {40, 7}});
        onCreated(kPlayer, [this] {
            setAnimation(kPlayer, animation::LeftIdle);
            autosave();
        });
        pictureAtStep(kPicture, 4, kCaptionY);
        onEnter(1, kPlayer, [this] {
            leaveWalking(scene::Scene3, FromLeft::Yes);
            if (attrIs(attr::CrowGone, 1)) {
                loopOn(sound::Ambience, AmbienceChannel);
                fadeIn(AmbienceChannel, 3);
            }
            if (attrIs(attr::CrowGone, 2)) {
                loopOn(sound::Ambience, AmbienceChannel);
                fadeIn(AmbienceChannel, 3);
            }
        });
        walkingExit(2, kPlayer, scene::Scene5, FromLeft::No);
        entryPlacement(kPlayer, kStreetEntryX);
    }
};

}  // namespace

void registerSceneEvents_22() { registerScene<SceneEvents_22>(scene::Scene4); }

}  // namespace mw::scenes
