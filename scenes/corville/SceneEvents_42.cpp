// "Pol station 2": the back room of the police station; its only way leads back to the front.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;

class SceneEvents_42 : public SceneSheet {
public:
    explicit SceneEvents_42(Engine* e) : SceneSheet(e, corville::PolStation2) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { fadeOut(MainLoopChannel, 1); });
        autosaveOnEveryTap();
        objectiveNotes({{7, 21}, {6, 19}, {5, 17}, {4, 15}});
        doorwayExit(0, kPlayer, corville::PolStation1, FromLeft::No);
    }
};

}  // namespace

void registerSceneEvents_42() { registerScene<SceneEvents_42>(corville::PolStation2); }

}  // namespace mw::scenes
