// "fly plane text": the title card of the first flight; its music starts here.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kFlyingMusicChannel = 21;

class SceneEvents_66 : public SceneSheet {
public:
    explicit SceneEvents_66(Engine* e) : SceneSheet(e, scene::FlyPlaneText) {}

    void init() override {
        after(7000, [this] { goTo(scene::FlyPlane, kSplashFades); });
        onCreated(1, [this] { playOn(sound::FlyingMusic, kFlyingMusicChannel); });
    }
};

}  // namespace

void registerSceneEvents_66() { registerScene<SceneEvents_66>(scene::FlyPlaneText); }

}  // namespace mw::scenes
