// "Police Drawer": the close-up of the drawer in the police station, with a note in it.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_97 : public SceneSheet {
public:
    explicit SceneEvents_97(Engine* e) : SceneSheet(e, corville::PoliceDrawer) {}

    void init() override {
        onTapActor(1, [this] {  // close
            play(sound::Drawer);
            goTo(corville::PolStation1);
        });
        autosaveOnEveryTap();
        onCreated(6, [this] { fadeOut(MainLoopChannel, 1); });
        onTapActor(7, [this] { goTo(corville::NoteToDaniels); });
    }
};

}  // namespace

void registerSceneEvents_97() { registerScene<SceneEvents_97>(corville::PoliceDrawer); }

}  // namespace mw::scenes
