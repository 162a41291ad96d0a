// "mother note": the note read close up; any press puts it back in the drawer. No save here.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_98 : public SceneSheet {
public:
    explicit SceneEvents_98(Engine* e) : SceneSheet(e, mansion::MotherNote) {}

    void init() override {
        onMousePress([this] {
            play(sound::MapClick);
            goTo(mansion::MansionDrawer);
        });
    }
};

}  // namespace

void registerSceneEvents_98() { registerScene<SceneEvents_98>(mansion::MotherNote); }

}  // namespace mw::scenes
