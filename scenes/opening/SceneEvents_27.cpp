// "Bathroom": the motel bathroom of the first visit, with its own arrows, the key's
// indicator and the way to the toilet where the key lies.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;
constexpr int kDripChannel = 10;

class SceneEvents_27 : public SceneSheet {
public:
    explicit SceneEvents_27(Engine* e) : SceneSheet(e, scene::Bathroom) {}

    void init() override {
        onEnter(0, kPlayer, [this] {
            goTo(scene::Scene1);
            stop(kDripChannel);
            play(sound::Door);
        });
        itemIndicator(9, attr::GotKey);
        onTapRegion(2, [this] {
            goTo(scene::InsideToilet);
            stop(kDripChannel);
        });
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { fadeOut(MainLoopChannel, 1); });
        autosaveOnEveryTap();
        captionOnTapRegion(1, 6);
        objectiveNotes({{4, 17}});
        arrowHandlers(2, 3);
    }
};

}  // namespace

void registerSceneEvents_27() { registerScene<SceneEvents_27>(scene::Bathroom); }

}  // namespace mw::scenes
