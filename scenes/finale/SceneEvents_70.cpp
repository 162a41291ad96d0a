// "Inside Tent": the first tent, with the notepad.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

class SceneEvents_70 : public SceneSheet {
public:
    explicit SceneEvents_70(Engine* e) : SceneSheet(e, InsideTent) {}

    void init() override {
        backTo(1, scene::BogsCreek1);
        autosaveOnEveryTap();
        // The first number of each pair is an actor of this scene's own layout: kClockStep goes
        // with 5 here but with 6 in the second tent, so the pairs cannot be copied from one sheet
        // to the other.
        objectiveNotes({{5, kClockStep}, {4, kLookoutStep}, {3, kHomeStep}});
        onTapRegion(0, [this] {
            goTo(Notepad);
            play(sound::MapClick);
            stop(InteriorChannel);
        });
        objectiveNotes({{2, kSuitcaseStep}});
    }
};

}  // namespace

void registerSceneEvents_70() { registerScene<SceneEvents_70>(finale::InsideTent); }

}  // namespace mw::scenes
