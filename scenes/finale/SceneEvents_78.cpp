// "plane crash scene": the site of the crash, walked on foot, with two spots to look at and
// the way on into the cut-scene.
//
// Unlike the streets the site had no release of the walking controls on a mouse release, so
// a finger that slid off an arrow before it lifted left the player walking on his own; the
// release is added here, after the site's own listeners.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPlayer = 1;

class SceneEvents_78 : public SceneSheet {
public:
    explicit SceneEvents_78(Engine* e) : SceneSheet(e, PlaneCrashScene) {}

    void init() override {
        autosaveOnEveryTap();
        captionOnTapRegion(3, 9);
        captionOnTapRegion(2, 10);
        onEnter(4, 7, [this] { play(sound::Cue); });
        objectiveNotes({{6, kClockStep}});
        onEnter(1, kPlayer, [this] { goTo(PlaneCrashScene2); });
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, 377);
            autosave();
        });
        releaseWalkingOnEveryRelease();
    }
};

}  // namespace

void registerSceneEvents_78() { registerScene<SceneEvents_78>(finale::PlaneCrashScene); }

}  // namespace mw::scenes
