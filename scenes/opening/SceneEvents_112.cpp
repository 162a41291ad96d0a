// "Android Splash Screen": the first card of the boot; queues the first atlases and fades
// to the static card after four seconds.
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_112 : public SceneSheet {
public:
    explicit SceneEvents_112(Engine* e) : SceneSheet(e, scene::AndroidSplashScreen) {}

    void init() override {
        after(4000, [this] { goTo(scene::BeginningStatic, kSplashFades); });
        onCreated(1, [this] {
            loadAtlas(1);
            loadAtlas(2);
        });
    }
};

}  // namespace

void registerSceneEvents_112() { registerScene<SceneEvents_112>(scene::AndroidSplashScreen); }

}  // namespace mw::scenes
