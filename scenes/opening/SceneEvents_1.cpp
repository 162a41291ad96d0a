// "Scene 1": the motel room of a new game. The portrait overlay and the frozen start, the
// reminders of the key and the licence, and the way out to the street at story step 2.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 3;

class SceneEvents_1 : public SceneSheet {
public:
    explicit SceneEvents_1(Engine* e) : SceneSheet(e, scene::Scene1) {
        attribute("Static", "_Static", &_Static, 0.0);
        attribute("Scene", "_Scene", &_Scene, AttrKind::Any);
    }

    void init() override {
        onEnter(2, kPlayer, [this] {
            if (!stepIs(2)) return;
            goTo(scene::Scene2);
            play(sound::LockOpens);
            stop(InteriorChannel);
            loopOn(sound::MainLoop, MainLoopChannel);
        });
        releaseWalkingOnEveryRelease();
        after(10000, [this] {
            setNumber(attr::Potrait, 1);
            recycle(27);
        });
        onCreated(kPlayer, [this] {
            setNumber(attr::Saved, 1);
            fadeOut(MainLoopChannel, 1);
            if (attrIs(attr::Potrait, 0)) frozenStart();
        });
        onCreated(kPlayer, [this] {
            if (attrIs(attr::Potrait, 0)) moveActor(27, 0, 0);
        });
        autosaveOnEveryTap();
        captionOnTapRegion(3, 25);
        captionOnTapRegion(6, 26);
        objectiveNotes({{17, 8}});
        onEveryStep([this] {
            if (stepIs(2)) recycle(20);
        });
        onEnter(1, kPlayer, [this] { reminders(); });
        onEveryStep([this] {
            if (attrIs(attr::GotLicense, 1)) recycle(22);
            if (attrIs(attr::GotKey, 1)) recycle(21);
        });
        itemIndicator(29, attr::GotKey);
        onTapRegion(0, [this] {
            goTo(scene::MotelDrawer);
            play(sound::Drawer);
        });
        onTapRegion(4, [this] { goTo(scene::SuitcaseLock); });
        onEnter(5, kPlayer, [this] {
            goTo(scene::Bathroom);
            play(sound::Door);
        });
    }

private:
    // The first 8 seconds of a new game: the player stands still while the portrait shows,
    // with its caption from the 2nd second on.
    void frozenStart() {
        freezePlayer(kPlayer);
        after(2000, [this] {
            moveActorY(28, 232);
            after(6000, [this] {
                unfreezePlayer(kPlayer);
                moveActorY(28, kCaptionHiddenY);
            });
        });
    }

    void reminders() {
        if (stepIs(2)) moveRegion(6, 5000, 5000);
        if (attrIs(attr::GotKey, 0)) showCaptionAt(21, 56, kCaptionY);
        if (attrIs(attr::GotLicense, 0)) showCaptionAt(22, 56, kCaptionY);
    }

    double _Static = 0;
    Value _Scene;
};

}  // namespace

void registerSceneEvents_1() { registerScene<SceneEvents_1>(scene::Scene1); }

}  // namespace mw::scenes
