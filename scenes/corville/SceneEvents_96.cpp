// "note to daniels": the note from the police drawer; any press puts it back.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_96 : public SceneSheet {
public:
    explicit SceneEvents_96(Engine* e) : SceneSheet(e, corville::NoteToDaniels) {}

    void init() override {
        onMousePress([this] { goTo(corville::PoliceDrawer); });
    }
};

}  // namespace

void registerSceneEvents_96() { registerScene<SceneEvents_96>(corville::NoteToDaniels); }

}  // namespace mw::scenes
