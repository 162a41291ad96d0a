// "inside suitcase": the open suitcase. Its item is in view only at story step 18.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

// Tapping the item sets MansionLocked and moves the story on, which brings up the note for step
// 19.
constexpr int kItem = 2;

class SceneEvents_73 : public SceneSheet {
public:
    explicit SceneEvents_73(Engine* e) : SceneSheet(e, scene::InsideSuitcase) {}

    void init() override {
        backTo(1, scene::Scene1NoAerial);
        autosaveOnEveryTap();
        onCreated(6, [this] { fadeOut(MainLoopChannel, 1); });
        objectiveNotes({{5, 23}, {4, 21}});
        // No step check is needed here because the handler relies on the item being placed within
        // reach only at step 18. Raising the step to 19 also ends that placement for the recycled
        // actor.
        onTapActor(kItem, [this] {
            play(sound::ItemTaken);
            setNumber(attr::MansionLocked, 1);
            recycle(kItem);
            raiseStoryStep(1);
        });
        objectiveNotes({{3, 19}});
        onEveryStep([this] {
            if (stepIs(18)) moveActor(kItem, 114, 67);
        });
    }
};

}  // namespace

void registerSceneEvents_73() { registerScene<SceneEvents_73>(scene::InsideSuitcase); }

}  // namespace mw::scenes
