// "Suitcase lock": the lock on the first visit. It never opens; its caption depends on
// whether the motel key has been found.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

class SceneEvents_74 : public SceneSheet {
public:
    explicit SceneEvents_74(Engine* e) : SceneSheet(e, scene::SuitcaseLock) {}

    void init() override {
        backTo(1, scene::Scene1);
        autosaveOnEveryTap();
        onTapRegion(0, [this] {
            if (attrIs(attr::GotKey, 0)) showCaption(2);
            if (attrIs(attr::GotKey, 1)) showCaption(4);
        });
    }
};

}  // namespace

void registerSceneEvents_74() { registerScene<SceneEvents_74>(scene::SuitcaseLock); }

}  // namespace mw::scenes
