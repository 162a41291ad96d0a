// "Beginning static": four seconds, then every sound stops and the title menu cuts in.
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_109 : public SceneSheet {
public:
    explicit SceneEvents_109(Engine* e) : SceneSheet(e, scene::BeginningStatic) {}

    void init() override {
        after(4000, [this] {
            stopAllSounds();
            goTo(scene::StartMenu, kCut);
        });
    }
};

}  // namespace

void registerSceneEvents_109() { registerScene<SceneEvents_109>(scene::BeginningStatic); }

}  // namespace mw::scenes
