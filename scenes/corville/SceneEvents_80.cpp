// "In Jail": the cell. Its door is locked until the key from the close-up opens it; then the
// way into the corridor is free.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kClosedDoor = 6;
constexpr int kKeyIndicator = 8;

class SceneEvents_80 : public SceneSheet {
public:
    explicit SceneEvents_80(Engine* e) : SceneSheet(e, corville::InJail) {}

    void init() override {
        willCreate({actorType::OpenCellDoor});
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { fadeOut(MainLoopChannel, 1); });
        autosaveOnEveryTap();
        // The exit does not test PrisonKey itself.
        onEnter(0, kPlayer, [this] {
            play(sound::Door);
            goTo(corville::InJail2);
        });
        onCreated(kPlayer, [this] {
            // InJail turns 1 only when the caption is hidden again, 1 s + 3 s = 4 s after arrival,
            // and from then on this introduction is skipped.
            if (!attrIs(attr::InJail, 0)) return;
            setAnimation(kPlayer, animation::LeftIdle);
            after(1000, [this] {
                moveActorY(5, kCaptionY);
                after(3000, [this] {
                    moveActorY(5, kCaptionHiddenY);
                    setNumber(attr::InJail, 1);
                });
            });
        });
        onCreated(kPlayer, [this] { autosave(); });
        onCreated(kPlayer, [this] {
            // PrisonKey is 0 before the key is taken, 1 once the close-up hands it over and 3
            // after the door is opened; at 3 a later visit swaps the doors again without sound.
            if (!attrIs(attr::PrisonKey, 3)) return;
            recycle(kClosedDoor);
            openDoor();
        });
        onTapActor(kClosedDoor, [this] {
            if (attrIs(attr::PrisonKey, 0)) showCaption(7);
            if (attrIs(attr::PrisonKey, 1)) {
                play(sound::LockOpens);
                recycle(kKeyIndicator);
                recycle(10);
                recycle(kClosedDoor);
                openDoor();
                setNumber(attr::PrisonKey, 3);
            }
        });
        itemIndicator(kKeyIndicator, attr::PrisonKey);
        // The close-up sets PrisonKey to 1 unconditionally, so entering it at 3 would undo the
        // unlocked state; hence only 0 gets through.
        onTapRegion(1, [this] {
            if (attrIs(attr::PrisonKey, 0)) goTo(corville::PrisonKey);
        });
    }

private:
    // Shared by the unlocking tap and the return visit, so the open door stands at the same spot;
    // callers recycle the closed one first.
    void openDoor() { createActor(actorType::OpenCellDoor, 224, 157, Layer::Front); }
};

}  // namespace

void registerSceneEvents_80() { registerScene<SceneEvents_80>(corville::InJail); }

}  // namespace mw::scenes
