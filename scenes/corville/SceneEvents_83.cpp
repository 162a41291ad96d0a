// "Copy of Pol station 2": the police room where a caught player lands; its door leads back
// into the jail corridor, where the guard is at his post again.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;

class SceneEvents_83 : public SceneSheet {
public:
    explicit SceneEvents_83(Engine* e) : SceneSheet(e, corville::CopyOfPolStation2) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { fadeOut(MainLoopChannel, 1); });
        itemIndicator(10, attr::ShootClock);
        autosaveOnEveryTap();
        onEnter(0, kPlayer, [this] {
            setFlag(attr::ComeFromLeft, true);
            play(sound::Door);
            goTo(corville::InJail2);
        });
    }
};

}  // namespace

void registerSceneEvents_83() { registerScene<SceneEvents_83>(corville::CopyOfPolStation2); }

}  // namespace mw::scenes
