// "Black death scene": 3 seconds of black between the boss floor and the scope.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

class SceneEvents_91 : public SceneSheet {
public:
    explicit SceneEvents_91(Engine* e) : SceneSheet(e, BlackDeathScene) {}

    void init() override {
        after(3000, [this] { goTo(SniperScopeScene); });
        releaseWalkingOnEveryRelease();
    }
};

}  // namespace

void registerSceneEvents_91() { registerScene<SceneEvents_91>(finale::BlackDeathScene); }

}  // namespace mw::scenes
