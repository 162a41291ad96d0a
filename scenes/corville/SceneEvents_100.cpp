// "Dog Killed You": the death screen of the dog chase. After 7 seconds the chase is undone and
// the player starts again at the edge of town.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_100 : public SceneSheet {
public:
    explicit SceneEvents_100(Engine* e) : SceneSheet(e, scene::DogKilledYou) {}

    void init() override {
        after(7000, [this] {
            simulateKeyRelease(control::DogRun);
            releaseWalking();
            setNumber(attr::IsDogThere, 0);
            goTo(scene::Scene8);
        });
        releaseWalkingOnEveryRelease();
    }
};

}  // namespace

void registerSceneEvents_100() { registerScene<SceneEvents_100>(scene::DogKilledYou); }

}  // namespace mw::scenes
