// "Copy of Scene 11": a street with a barking yard. The hazard in the yard comes alive every
// 6 seconds; touching it knocks the player back (the player's own sheet does that).
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kHazard = 18;

class SceneEvents_103 : public SceneSheet {
public:
    explicit SceneEvents_103(Engine* e) : SceneSheet(e, corville::CopyOfScene11) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        runPeriodically(6000, [this] {
            stop(BarkChannel);
            setAnimation(kHazard, "Animation 1");
            after(1500, [this] {
                playOn(corvilleSound::Barking, BarkChannel);
                setAnimation(kHazard, "Animation 0");
            });
        });
        mapButton(11);
        autosaveOnEveryTap();
        onCreated(kPlayer, [this] {
            playOn(corvilleSound::Barking, BarkChannel);
            placeAtEntry(kPlayer, kTownEntryX);
        });
        addCollisionListener(getActor(kPlayer), [this](const Collision& c) {
            if (c.otherActor != getActor(kHazard)) return;
            quietTheYard();
        });
        objectiveNotes({{8, 23}, {7, 21}, {6, 19}, {5, 17}, {4, 15}});
        onEnter(0, kPlayer, [this] {
            leaveWalking(scene::Scene11, FromLeft::No);
            quietTheYard();
        });
        onEnter(1, kPlayer, [this] {
            leaveWalking(scene::Scene12, FromLeft::Yes);
            quietTheYard();
        });
    }

private:
    void quietTheYard() {
        fadeOut(BarkChannel, 2);
        stopAfter(BarkChannel, 2000);
    }
};

}  // namespace

void registerSceneEvents_103() { registerScene<SceneEvents_103>(corville::CopyOfScene11); }

}  // namespace mw::scenes
