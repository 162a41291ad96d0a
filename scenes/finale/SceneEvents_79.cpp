// "plane crash scene 2": a cut-scene of 7 seconds at the wreck that ends in the shooting.
// No input, no save.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kFigure = 4;
constexpr int kCaption = 5;
// A sound channel; that kFigure, an actor, is also 4 means nothing.
constexpr int kStingChannel = 4;

class SceneEvents_79 : public SceneSheet {
public:
    explicit SceneEvents_79(Engine* e) : SceneSheet(e, PlaneCrashScene2) {}

    void init() override {
        // The timers are nested, so each delay counts from the one before: the animation changes
        // at 1 s, the caption shows at 3 s and hides at 6 s, and the cut comes at 7 s.
        after(1000, [this] {
            setAnimation(kFigure, Animation1);
            after(2000, [this] {
                moveActorY(kCaption, kCaptionY);
                after(3000, [this] {
                    moveActorY(kCaption, kCaptionHiddenY);
                    after(1000, [this] {
                        playOn(sound::Chime, kStingChannel);
                        fadeOut(MainLoopChannel, 0);
                        goTo(scene::ShotByZururEvive, Fades{0, 2});
                    });
                });
            });
        });
        // Timed from the figure's creation, apart from the chain above, so changing those delays
        // does not move this sound.
        onCreated(kFigure, [this] {
            after(1000, [this] { play(sound::FirstVisit); });
        });
    }
};

}  // namespace

void registerSceneEvents_79() { registerScene<SceneEvents_79>(finale::PlaneCrashScene2); }

}  // namespace mw::scenes
