// "Scene 1 no aerial": the motel room on every visit after the first. The item of story
// step 3, the two routers into the suitcase close-ups, the drawer, the second bathroom and the
// way back out to the street.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 3;
constexpr int kRoomLoopChannel = 2;

class SceneEvents_26 : public SceneSheet {
public:
    explicit SceneEvents_26(Engine* e) : SceneSheet(e, scene::Scene1NoAerial) {
        attribute("Static", "_Static", &_Static, 0.0);
    }

    void init() override {
        onEnter(5, kPlayer, [this] {
            play(sound::Door);
            fadeIn(MainLoopChannel, 3);
            goTo(scene::Scene2);
            fadeOut(kRoomLoopChannel, 2);
            setFlag(attr::ComeFromLeft, false);
        });
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, 1);
            releaseWalking();
        });
        captionOnTapRegion(2, 28);
        captionOnTapRegion(0, 29);
        autosaveOnEveryTap();
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, 88);
            autosave();
        });
        objectiveNotes({{26, 23}, {25, 21}, {24, 19}, {21, 17}, {20, 15}, {19, 9}, {18, 8}, {17, 7}});
        onEveryStep([this] {
            if (stepIs(2)) moveActor(15, 328, 145);
            if (stepIs(3)) moveActor(15, 328, 145);
        });
        onTapRegion(4, [this] {
            if (!stepIs(3)) return;
            play(sound::ItemTaken);
            recycle(15);
            raiseStoryStep(1);
        });
        objectiveNotes({{16, 4}});
        onEnter(6, kPlayer, [this] {
            goTo(scene::Bathroom2);
            play(sound::Door);
            setFlag(attr::ComeFromLeft, false);
        });
        // the suitcase's lock: which close-up, by how far the suitcase has come
        onTapRegion(3, [this] {
            if (attrIs(attr::Suitcase, 0)) goTo(scene::SuitcaseLock2);
            if (attrIs(attr::Suitcase, 1)) goTo(scene::SuitcaseLock2);
            if (attrIs(attr::Suitcase, 2)) goTo(scene::InsideSuitcase);
        });
        captionOnTapRegion(2, 28);
        captionOnTapRegion(0, 29);
        onTapRegion(1, [this] {
            play(sound::Drawer);
            goTo(scene::CopyOfMotelDrawer);
        });
        // the suitcase itself: which close-up, by the story step
        onTapActor(23, [this] {
            for (int step = 17; step <= 25; ++step)
                if (stepIs(step)) goTo(step == 17 ? scene::SuitcaseLock2 : scene::InsideSuitcase);
        });
    }

private:
    double _Static = 0;
};

}  // namespace

void registerSceneEvents_26() { registerScene<SceneEvents_26>(scene::Scene1NoAerial); }

}  // namespace mw::scenes
