// "Scene 8": the western end of Corville, where the player arrives. The first arrival, at story
// step 9, holds the player for a 10-second cut-in and moves the story on to 10.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kCutIn = 5;

class SceneEvents_32 : public SceneSheet {
public:
    explicit SceneEvents_32(Engine* e) : SceneSheet(e, scene::Scene8) {}

    void init() override {
        mapButton(13);
        releaseWalkingOnEveryRelease();
        autosaveOnEveryTap();
        objectiveNotes({{10, 23}, {9, 21}, {8, 19}, {7, 17}, {6, 15}});
        onEnter(1, kPlayer, [this] {
            setFlag(attr::ComeFromLeft, true);
            fadeOut(WindChannel, 2);
            stopAfter(WindChannel, 2000);
            goTo(scene::Scene9);
            fadeOut(StreetSoundChannel, 3);
            stopAfter(StreetSoundChannel, 3000);
        });
        onCreated(kPlayer, [this] {
            fadeIn(StreetSoundChannel, 3);
            fadeIn(MainLoopChannel, 3);
            if (!stepIs(9)) return;
            setAnimation(kPlayer, animation::RightIdle);
            freezePlayer(kPlayer);
            moveActorY(kCutIn, kCaptionY);
            after(5000, [this] { setAnimation(kCutIn, "Animation 0"); });
            after(10000, [this] {
                unfreezePlayer(kPlayer);
                moveActorY(kCutIn, kCaptionHiddenY);
            });
            // at the start of the cut-in, so that the arrival save below already holds it
            raiseStoryStep(1);
        });
        onCreated(kPlayer, [this] { autosave(); });
    }
};

}  // namespace

void registerSceneEvents_32() { registerScene<SceneEvents_32>(scene::Scene8); }

}  // namespace mw::scenes
