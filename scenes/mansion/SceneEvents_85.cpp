// "Diary Inside": the open diary; any press goes back to the clock, the first one at step 24
// moving the story on.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_85 : public SceneSheet {
public:
    explicit SceneEvents_85(Engine* e) : SceneSheet(e, mansion::DiaryInside) {}

    void init() override {
        onMousePress([this] {
            goTo(mansion::MansionClock);
            if (stepIs(24)) raiseStoryStep(1);
        });
    }
};

}  // namespace

void registerSceneEvents_85() { registerScene<SceneEvents_85>(mansion::DiaryInside); }

}  // namespace mw::scenes
