// "Landscape scene": the view through the telescope. The first look at the view shows a
// caption and cuts to the plane crash; afterwards the view only leads back to the lookout.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kBack = 4;
constexpr int kCaption = 5;
constexpr int kViewChannel = 13;

class SceneEvents_77 : public SceneSheet {
public:
    explicit SceneEvents_77(Engine* e) : SceneSheet(e, LandscapeScene) {}

    void init() override {
        autosaveOnEveryTap();
        onTapRegion(0, [this] {
            if (!attrIs(attr::Telescope, 0)) return;
            moveActorY(kCaption, kCaptionY);
            moveActorX(kBack, 2000);
            after(4000, [this] {
                moveActorY(kCaption, kCaptionHiddenY);
                after(2000, [this] {
                    goTo(PlaneCrashScene, kStoryFades);
                    setNumber(attr::Telescope, 1);
                    fadeOut(kViewChannel, 2);
                    stopAfter(kViewChannel, 2000);
                });
            });
        });
        onTapActor(kBack, [this] {
            goTo(BogsCreek3);
            fadeOut(kViewChannel, 2);
            stopAfter(kViewChannel, 2000);
        });
    }
};

}  // namespace

void registerSceneEvents_77() { registerScene<SceneEvents_77>(finale::LandscapeScene); }

}  // namespace mw::scenes
