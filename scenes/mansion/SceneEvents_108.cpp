// "Fusebox": the fuse box close-up. The switch flips the attic light half a second after each
// press; both tests read the light from before the press, so only one of them acts.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kSwitch = 1;
constexpr int kBack = 2;
constexpr double kFlipMs = 500;

class SceneEvents_108 : public SceneSheet {
public:
    explicit SceneEvents_108(Engine* e) : SceneSheet(e, mansion::Fusebox) {}

    void init() override {
        onTapRegion(0, [this] {
            if (attrIs(attr::AtticLightOn, 0)) {
                play(sound::MenuClick);
                after(kFlipMs, [this] { setFlag(attr::AtticLightOn, true); });
            }
            if (attrIs(attr::AtticLightOn, 1)) {
                play(sound::MenuClick);
                after(kFlipMs, [this] { setFlag(attr::AtticLightOn, false); });
            }
        });
        onEveryStep([this] {
            if (attrIs(attr::AtticLightOn, 0)) setAnimation(kSwitch, "Animation 0");
            if (attrIs(attr::AtticLightOn, 1)) setAnimation(kSwitch, "Animation 1");
        });
        autosaveOnEveryTap();
        onTapActor(kBack, [this] {
            setFlag(attr::ComeFromLeft, true);
            goTo(mansion::Mansion6);
        });
    }
};

}  // namespace

void registerSceneEvents_108() { registerScene<SceneEvents_108>(mansion::Fusebox); }

}  // namespace mw::scenes
