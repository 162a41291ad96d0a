// "Bogs Creek 1": the camp. The way back to the Map, the two tents, the path on to the
// lookout, the boulder that comes down into the camp, and the airfield sequence.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPlayer = 1;
constexpr int kAirfieldCaption = 5;
constexpr int kRock = 10;       // stands unless the boulder is on its way down (1)
constexpr int kMapButton = 11;
constexpr int kBoulder = 18;    // in the camp only while "Boulder" is 1
constexpr int kRubble = 19;     // drawn only once the boulder has come to rest (2)

class SceneEvents_61 : public SceneSheet {
public:
    explicit SceneEvents_61(Engine* e) : SceneSheet(e, scene::BogsCreek1) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(kMapButton);
        autosaveOnEveryTap();
        onEnter(5, kPlayer, [this] { goTo(scene::Map); });
        objectiveNotes({{9, kClockStep}, {8, kLookoutStep}, {7, kHomeStep}});
        onEnter(2, kPlayer, [this] {
            if (attrIs(attr::FlyPlane, 0)) airfieldSequence();
        });
        onTapRegion(3, [this] { intoTent(InsideTent); });
        walkingExit(0, kPlayer, BogsCreek2, FromLeft::No);
        onCreated(kPlayer, [this] {
            if (attrIs(attr::Wolf, 0)) {
                after(500, [this] {
                    play(Wolf);
                    setNumber(attr::Wolf, 1);
                });
            }
            if (attrIs(attr::Boulder, 0)) recycle(kBoulder);
            if (attrIs(attr::Boulder, 2)) recycle(kBoulder);
            placeAtEntry(kPlayer, 368);
            autosave();
            if (attrIs(attr::Boulder, 0)) getActor(kRubble)->disableActorDrawing();
            if (attrIs(attr::Boulder, 1)) {
                recycle(kRock);
                getActor(kRubble)->disableActorDrawing();
            }
        });
        // pressed on every visit and never let go
        after(1000, [this] { simulateKeyPress(control::DogRun); });
        onTapRegion(1, [this] {
            play(sound::MapClick);
            goTo(scene::Map);
        });
        onTapRegion(4, [this] { intoTent(InsideTent2); });
        objectiveNotes({{6, kSuitcaseStep}});
    }

private:
    void airfieldSequence() {
        cutInSting();
        releaseWalking();
        moveActorX(kMapButton, -2000);
        moveActor(kAirfieldCaption, 56, kCaptionY);
        freezePlayer(kPlayer);
        setAnimation(kPlayer, animation::RightIdle);
        after(3000, [this] {
            // Asked again until taken: begun during a fade-in (the slow one after the
            // boulder), a single request would be ignored and leave the player frozen here
            // with the airfield gone for good.
            goToWhenFree(AirfieldScene, kStoryFades);
            fadeOut(MainLoopChannel, 3);
            setNumber(attr::FlyPlane, 1);
        });
    }

    void intoTent(int tent) {
        goTo(tent);
        if (attrIs(attr::Boulder, 1)) setNumber(attr::Boulder, 2);
    }
};

}  // namespace

void registerSceneEvents_61() { registerScene<SceneEvents_61>(scene::BogsCreek1); }

}  // namespace mw::scenes
