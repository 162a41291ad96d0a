// "Copy of Inside Toilet": the toilet of the later visits, with nothing left to take.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

class SceneEvents_106 : public SceneSheet {
public:
    explicit SceneEvents_106(Engine* e) : SceneSheet(e, scene::CopyOfInsideToilet) {}

    void init() override { backTo(2, scene::Bathroom2); }
};

}  // namespace

void registerSceneEvents_106() { registerScene<SceneEvents_106>(scene::CopyOfInsideToilet); }

}  // namespace mw::scenes
