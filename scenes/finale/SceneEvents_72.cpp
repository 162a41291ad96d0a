// "Inside tent 2": the second tent, where the suitcase lies at story step 16.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kSuitcase = 2;

class SceneEvents_72 : public SceneSheet {
public:
    explicit SceneEvents_72(Engine* e) : SceneSheet(e, InsideTent2) {}

    void init() override {
        onTapActor(1, [this] {
            goTo(scene::BogsCreek1);
            stop(InteriorChannel);
        });
        autosaveOnEveryTap();
        objectiveNotes({{6, kClockStep}, {5, kLookoutStep}, {4, kHomeStep}});
        onEveryStep([this] {
            if (stepIs(16)) moveActor(kSuitcase, 91, 192);
        });
        // no step test: the layout keeps the suitcase out of reach until step 16
        onTapActor(kSuitcase, [this] {
            play(sound::ItemTaken);
            setNumber(attr::Suitcase, 1);
            recycle(kSuitcase);
            raiseStoryStep(1);
        });
        objectiveNotes({{3, kSuitcaseStep}});
    }
};

}  // namespace

void registerSceneEvents_72() { registerScene<SceneEvents_72>(finale::InsideTent2); }

}  // namespace mw::scenes
