// "Copy of Motel Drawer": the drawer of the later visits, empty.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

class SceneEvents_104 : public SceneSheet {
public:
    explicit SceneEvents_104(Engine* e) : SceneSheet(e, scene::CopyOfMotelDrawer) {}

    void init() override {
        autosaveOnEveryTap();
        onTapActor(1, [this] {
            play(sound::Drawer);
            goTo(scene::Scene1NoAerial);
        });
    }
};

}  // namespace

void registerSceneEvents_104() { registerScene<SceneEvents_104>(scene::CopyOfMotelDrawer); }

}  // namespace mw::scenes
