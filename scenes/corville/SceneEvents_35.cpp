// "Scene 11": a plain Corville street between the dog's street and the barking yard.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;

class SceneEvents_35 : public SceneSheet {
public:
    explicit SceneEvents_35(Engine* e) : SceneSheet(e, scene::Scene11) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(11);
        autosaveOnEveryTap();
        entryPlacement(kPlayer, kTownEntryX);
        objectiveNotes({{8, 23}});
        captionOnTapRegion(3, 9);
        objectiveNotes({{7, 21}, {6, 19}, {5, 17}, {4, 15}});
        walkingExit(0, kPlayer, corville::Scene10, FromLeft::No);
        walkingExit(2, kPlayer, corville::CopyOfScene11, FromLeft::Yes);
    }
};

}  // namespace

void registerSceneEvents_35() { registerScene<SceneEvents_35>(scene::Scene11); }

}  // namespace mw::scenes
