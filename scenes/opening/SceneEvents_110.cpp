// "Start new game static": four seconds, then every sound stops and the studio splash cuts in.
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_110 : public SceneSheet {
public:
    explicit SceneEvents_110(Engine* e) : SceneSheet(e, scene::StartNewGameStatic) {}

    void init() override {
        after(4000, [this] {
            stopAllSounds();
            goTo(scene::LindmoorPictures, kCut);
        });
    }
};

}  // namespace

void registerSceneEvents_110() { registerScene<SceneEvents_110>(scene::StartNewGameStatic); }

}  // namespace mw::scenes
