// "Shot by zurur evive": five seconds of the shooting, then the jail cell with its loop.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_102 : public SceneSheet {
public:
    explicit SceneEvents_102(Engine* e) : SceneSheet(e, scene::ShotByZururEvive) {}

    void init() override {
        after(5000, [this] {
            loopOn(sound::RoomLoop, InteriorChannel);
            fadeIn(InteriorChannel, 3);
            goTo(corville::InJail, {0, 2});
        });
        after(5000, [this] {
            simulateKeyRelease(control::Right);
            simulateKeyRelease(control::Left);
        });
    }
};

}  // namespace

void registerSceneEvents_102() { registerScene<SceneEvents_102>(scene::ShotByZururEvive); }

}  // namespace mw::scenes
