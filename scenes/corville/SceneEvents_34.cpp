// "Scene 10": the street where the dog shows up. Walking over its spot before the dog has been
// escaped holds the player for 8 seconds while the dog is announced, then the dog hunts.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kWarning = 13;   // shown low on the stage from 3 s to 6 s
constexpr int kCloseUp = 14;   // the full-stage picture, from 2 s to 6 s

class SceneEvents_34 : public SceneSheet {
public:
    explicit SceneEvents_34(Engine* e) : SceneSheet(e, corville::Scene10) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(15);
        autosaveOnEveryTap();
        onEnter(4, kPlayer, [this] {
            if (attrIs(attr::DogRun, 0)) dogShowsUp();
        });
        captionOnTapRegion(3, 11);
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, kTownEntryX);
            autosave();
            // Out of a hunt the dog stands: Bogs Creek leaves its control held, into a new game too.
            if (attrIs(attr::IsDogThere, 0)) simulateKeyRelease(control::DogRun);
        });
        objectiveNotes({{9, 23}, {8, 21}, {7, 19}, {6, 17}, {5, 15}});
        walkingExit(0, kPlayer, scene::Scene9, FromLeft::No);
        walkingExit(2, kPlayer, scene::Scene11, FromLeft::Yes);
    }

private:
    void dogShowsUp() {
        moveActorX(10, -2000);
        playOn(corvilleSound::DogGrowl, GrowlChannel);
        setVolumeForChannel(0.5, GrowlChannel);
        after(3000, [this] { fadeOut(GrowlChannel, 2); });
        after(3000, [this] { moveActorY(kWarning, 232); });
        after(2000, [this] {
            moveActor(kCloseUp, 0, 0);
            after(4000, [this] {
                moveActorX(kWarning, -2000);
                moveActor(kCloseUp, 0, -3000);
            });
        });
        setNumber(attr::IsDogThere, 1);
        setAnimation(kPlayer, animation::RightIdle);
        freezePlayer(kPlayer);
        after(8000, [this] {  // the hunt
            loopOn(corvilleSound::DogChase, DogChaseChannel);
            unfreezePlayer(kPlayer);
            simulateKeyPress(control::DogRun);
            moveActorY(kWarning, kCaptionHiddenY);
        });
    }
};

}  // namespace

void registerSceneEvents_34() { registerScene<SceneEvents_34>(corville::Scene10); }

}  // namespace mw::scenes
