// "Scene 17": the east end of town. At story step 14 the car keys lie here; taking them moves
// the story on to 15.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kKeys = 4;
constexpr int kPasserBy = 10;

class SceneEvents_44 : public SceneSheet {
public:
    explicit SceneEvents_44(Engine* e) : SceneSheet(e, corville::Scene17) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { autosave(); });
        mapButton(13);
        autosaveOnEveryTap();
        captionOnTapRegion(2, 12);
        onEnterBy(1, [this](ActorPtr who) {
            if (who && who == getActor(kPasserBy)) play(sound::Cue);
        });
        objectiveNotes({{9, 23}, {8, 21}, {7, 19}, {6, 17}});
        walkingExit(0, kPlayer, corville::Scene16, FromLeft::No);
        // No guard of its own: the layout keeps the keys out of reach but at step 14.
        onTapActor(kKeys, [this] {
            showCaption(20);
            play(sound::ItemTaken);
            raiseStoryStep(1);
            recycle(kKeys);
            setNumber(attr::CanUseCar, 1);
        });
        objectiveNotes({{5, 15}});
        onEveryStep([this] {
            if (stepIs(14)) moveActor(kKeys, 357, 222);
        });
    }
};

}  // namespace

void registerSceneEvents_44() { registerScene<SceneEvents_44>(corville::Scene17); }

}  // namespace mw::scenes
