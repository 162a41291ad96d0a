// "Scene 16": the far street. A hangover remark, a second way into the bar, and the car spot
// that unlocks the car once the keys are taken.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kHangoverRemark = 9;
constexpr int kCarCaption = 12;
constexpr int kUnlockedCaption = 18;

class SceneEvents_43 : public SceneSheet {
public:
    explicit SceneEvents_43(Engine* e) : SceneSheet(e, corville::Scene16) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        autosaveOnEveryTap();
        mapButton(13);
        onCreated(kPlayer, [this] {
            after(2000, [this] {
                if (!attrIs(attr::Hangover, 0)) return;
                moveActorY(kHangoverRemark, kCaptionY);
                // counted as shown only once it has been on screen to its end
                after(4000, [this] {
                    moveActorY(kHangoverRemark, kCaptionHiddenY);
                    setNumber(attr::Hangover, 1);
                });
            });
        });
        objectiveNotes({{8, 23}, {7, 21}, {6, 19}, {5, 17}, {4, 15}});
        onTapRegion(3, [this] { goTo(corville::InsideBar, {1, 1}); });
        onTapRegion(2, [this] {  // the car spot
            if (attrIs(attr::CanUseCar, 2)) showCaption(kCarCaption);
            if (attrIs(attr::CanUseCar, 3)) showCaption(kCarCaption);
            if (attrIs(attr::CanUseCar, 0)) showCaption(kCarCaption);
            if (attrIs(attr::CanUseCar, 1)) {
                play(corvilleSound::CarUnlocks);
                showCaption(kUnlockedCaption);
                setNumber(attr::CanUseCar, 2);
            }
        });
        walkingExit(0, kPlayer, corville::Scene15, FromLeft::No);
        walkingExit(1, kPlayer, corville::Scene17, FromLeft::Yes);
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, kTownEntryX);
            autosave();
        });
    }
};

}  // namespace

void registerSceneEvents_43() { registerScene<SceneEvents_43>(corville::Scene16); }

}  // namespace mw::scenes
