// "Shop window scene": the close-up of the shop window in "Scene 6". Its item is in view only
// at story step 6; two remarks; the back actor leaves by the shop door.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kItem = 1;

class SceneEvents_29 : public SceneSheet {
public:
    explicit SceneEvents_29(Engine* e) : SceneSheet(e, scene::ShopWindow) {}

    void init() override {
        doorOut(3, scene::Scene6);
        autosaveOnEveryTap();
        captionOnTapRegion(0, 12);
        captionOnTapRegion(1, 13);
        objectiveNotes({{10, 23}, {9, 21}, {8, 19}, {7, 17}, {6, 15}, {5, 9}});
        onEveryStep([this] {
            if (stepIs(6)) moveActor(kItem, 113, 207);
        });
        onTapActor(kItem, [this] {
            play(sound::ItemTaken);
            recycle(kItem);
            raiseStoryStep(1);
        });
        objectiveNotes({{4, 8}});
        objectiveNotes({{2, 7}});
    }
};

}  // namespace

void registerSceneEvents_29() { registerScene<SceneEvents_29>(scene::ShopWindow); }

}  // namespace mw::scenes
