// "Black death scene 2": 7 seconds of black before the cops.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

class SceneEvents_92 : public SceneSheet {
public:
    explicit SceneEvents_92(Engine* e) : SceneSheet(e, BlackDeathScene2) {}

    void init() override {
        after(7000, [this] { goTo(SkyscarperCops); });
        releaseWalkingOnEveryRelease();
    }
};

}  // namespace

void registerSceneEvents_92() { registerScene<SceneEvents_92>(finale::BlackDeathScene2); }

}  // namespace mw::scenes
