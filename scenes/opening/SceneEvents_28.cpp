// "Bathroom 2": the motel bathroom of the later visits, with its own arrows and the notes of
// the later story steps.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;
constexpr int kDripChannel = 10;

class SceneEvents_28 : public SceneSheet {
public:
    explicit SceneEvents_28(Engine* e) : SceneSheet(e, scene::Bathroom2) {}

    void init() override {
        onEnter(0, kPlayer, [this] {
            goTo(scene::Scene1NoAerial);
            stop(kDripChannel);
            play(sound::Door);
            setFlag(attr::ComeFromLeft, false);
        });
        onTapRegion(1, [this] {
            goTo(scene::CopyOfInsideToilet);
            stop(kDripChannel);
        });
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { fadeOut(MainLoopChannel, 1); });
        autosaveOnEveryTap();
        objectiveNotes({{10, 23}, {9, 21}, {8, 19}, {7, 17}, {6, 15}, {5, 9}, {4, 7}});
        arrowHandlers(2, 3);
    }
};

}  // namespace

void registerSceneEvents_28() { registerScene<SceneEvents_28>(scene::Bathroom2); }

}  // namespace mw::scenes
