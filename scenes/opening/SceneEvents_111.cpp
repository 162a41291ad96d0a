// "Lindmoor pictures": the studio splash; its sound at four seconds, the credits at six.
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_111 : public SceneSheet {
public:
    explicit SceneEvents_111(Engine* e) : SceneSheet(e, scene::LindmoorPictures) {}

    void init() override {
        after(6000, [this] { goTo(scene::Credits, kSplashFades); });
        after(4000, [this] { play(sound::StudioSplash); });
    }
};

}  // namespace

void registerSceneEvents_111() { registerScene<SceneEvents_111>(scene::LindmoorPictures); }

}  // namespace mw::scenes
