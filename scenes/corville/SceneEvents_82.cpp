// "In Jail 2": the jail corridor. Within 20 s the player must make a distraction, within 7 s
// of it knock the guard out; then the guard's body is searched, and the way out leads to the
// police station's street. A caught player lands in the police room next door.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kGuard = 4;
constexpr int kWatch = 5;      // touching it while the guard is at his post gets the player caught
constexpr int kDistracted = 6;
constexpr int kGate = 7;       // gone once the body has been searched
constexpr int kBody = 8;
constexpr int kArrivalCaption = 17;
constexpr double kBeforeTheSearch = 22;  // the story step the crash leads into the jail at

class SceneEvents_82 : public SceneSheet {
public:
    explicit SceneEvents_82(Engine* e) : SceneSheet(e, corville::InJail2) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, 1);
            after(1000, [this] { showCaption(kArrivalCaption, 8000); });
            autosave();
        });
        captionOnTapRegion(3, 14);
        onCreated(kGuard, [this] {
            setNumber(attr::OtherManThere, 2);
            setAnimation(kGuard, "Animation 1");
        });
        onEnter(1, kPlayer, [this] {
            play(sound::Door);
            goTo(corville::CopyOfPolStation2);
        });
        addCollisionListener(getActor(kPlayer), [this](const Collision& c) {
            if (c.otherActor != getActor(kWatch)) return;
            recycle(kWatch);
            if (!attrIs(attr::OtherManThere, 2)) return;
            simulateKeyRelease(control::Left);
            freezePlayer(kPlayer);
            moveActorY(kArrivalCaption, kCaptionHiddenY);
            setAnimation(kPlayer, animation::LeftIdle);
            setAnimation(kGuard, "Animation 0");
            takenAway();
        });
        after(20000, [this] {  // the deadline
            if (!attrIs(attr::OtherManThere, 2)) return;
            simulateKeyRelease(control::Left);
            recycle(kWatch);
            freezePlayer(kPlayer);
            setAnimation(kPlayer, animation::LeftIdle);
            setAnimation(kGuard, "Animation 0");
            takenAway();
        });
        onTapRegion(2, [this] {  // the distraction, once per visit
            disableRegion(1);
            disableRegion(2);
            setNumber(attr::OtherManThere, 3);
            moveActorY(kArrivalCaption, kCaptionHiddenY);
            moveActor(kDistracted, 0, 0);
            play(sound::MenuClick);
            after(1000, [this] { showCaption(9); });
            after(7000, [this] {
                if (!attrIs(attr::OtherManThere, 3)) return;
                play(sound::Chime);
                goTo(corville::CopyOfPolStation2, {0, 1});
                setNumber(attr::OtherManThere, 2);
            });
        });
        onTapActor(kGuard, [this] {
            if (attrIs(attr::OtherManThere, 3)) knockOut();
        });
        onTapActor(kBody, [this] {
            if (!attrIs(attr::CanSearchBody, 1)) return;
            play(sound::ItemTaken);
            moveActor(12, 50, 40);
            recycle(kGate);
            setNumber(attr::ShootClock, 1);
            // A new visit has the guard back at his post and the gate shut, and the body can
            // be searched again to get out: only the first search moves the story on.
            if (stepIs(kBeforeTheSearch)) raiseStoryStep(1);
            setNumber(attr::CanSearchBody, 2);
        });
        itemIndicator(12, attr::ShootClock);
        onEnter(0, kPlayer, [this] {  // out of the building
            play(sound::Door);
            leaveByDoor(corville::Scene14);
            fadeOut(BarkChannel, 3);
            fadeOut(InteriorChannel, 2);
            after(3000, [this] {
                stop(InteriorChannel);
                stop(BarkChannel);
            });
            fadeIn(MainLoopChannel, 3);
        });
    }

private:
    void takenAway() {
        after(1000, [this] {
            play(sound::Chime);
            goTo(corville::CopyOfPolStation2, {0, 1});
        });
    }

    void knockOut() {
        freezePlayer(kPlayer);
        setNumber(attr::OtherManThere, 4);
        play(corvilleSound::KnockOut);
        recycle(kGuard);
        moveActor(kBody, -1, 168);
        moveActorX(kPlayer, 102);
        setAnimation(kPlayer, animation::LeftIdle);
        autosave();
        after(4000, [this] {
            moveActorX(kDistracted, -5000);
            after(2000, [this] {
                moveActorY(11, kCaptionY);
                after(4000, [this] {
                    moveActorY(11, kCaptionHiddenY);
                    moveActorY(10, kCaptionY);
                    after(4000, [this] {
                        moveActorY(10, kCaptionHiddenY);
                        setNumber(attr::CanSearchBody, 1);
                        unfreezePlayer(kPlayer);
                    });
                });
            });
        });
    }
};

}  // namespace

void registerSceneEvents_82() { registerScene<SceneEvents_82>(corville::InJail2); }

}  // namespace mw::scenes
