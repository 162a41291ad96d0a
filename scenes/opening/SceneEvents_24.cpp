// "Scene 6": the Durby street with the shop. The object on the pavement from story step 3,
// its remark at steps 4 to 7 and its pick-up at step 8, the shop door and a sign's remark.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kStreetPlayer;
constexpr int kObject = 39;

class SceneEvents_24 : public DurbyStreet {
public:
    explicit SceneEvents_24(Engine* e) : DurbyStreet(e, scene::Scene6) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(51);
        doorPlacement(kPlayer, 333);
        autosaveOnEveryTap();
        captionOnTapRegion(5, 50);
        objectiveNotes({{48, 23}, {47, 21}, {46, 19}, {45, 17}, {44, 15}});
        onEveryStep([this] {
            for (int step = 3; step <= 8; ++step)
                if (stepIs(step)) moveActor(kObject, 106, 232);
        });
        objectiveNotes({{42, 8}});
        onCreated(kPlayer, [this] { setAnimation(kPlayer, animation::LeftIdle); });
        walkingExit(1, kPlayer, scene::Scene5, FromLeft::Yes);
        walkingExit(2, kPlayer, scene::Scene7, FromLeft::No);
        onTapRegion(3, [this] {
            for (int step = 4; step <= 7; ++step)
                if (stepIs(step)) showCaption(40);
        });
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, kStreetEntryX);
            autosave();
        });
        objectiveNotes({{41, 7}});
        onTapRegion(4, [this] { goTo(scene::ShopWindow); });
        onTapRegion(3, [this] {
            if (!stepIs(8)) return;
            play(sound::MenuClick);
            play(sound::ItemTaken);
            recycle(42);  // the note of step 8, which nothing else would take away
            recycle(kObject);
            raiseStoryStep(1);
        });
        objectiveNotes({{43, 9}});
    }
};

}  // namespace

void registerSceneEvents_24() { registerScene<SceneEvents_24>(scene::Scene6); }

}  // namespace mw::scenes
