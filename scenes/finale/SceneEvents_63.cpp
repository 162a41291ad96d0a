// "Bogs Creek 3": the lookout at the end of the path. A remark at the lookout spot, the
// telescope uncovered there at story step 21, and a once-only caption on the way in.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPlayer = 1;
constexpr int kOnceCaption = 5;
constexpr int kTelescope = 9;
constexpr int kLookoutNote = 8;
constexpr int kRemark = 12;
// the captions of this scene show low and park higher than elsewhere
constexpr double kLowCaptionY = 169, kLowCaptionHiddenY = -312;
constexpr double kTelescopeX = 187, kTelescopeY = 51;

class SceneEvents_63 : public SceneSheet {
public:
    explicit SceneEvents_63(Engine* e) : SceneSheet(e, BogsCreek3) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(14, [this] { play(sound::Dream); });
        mapButton(13);
        autosaveOnEveryTap();
        onEnter(0, kPlayer, [this] { setFlag(attr::ComeFromLeft, true); });
        objectiveNotes({{10, kClockStep}});
        onTapRegion(2, [this] {
            if (!stepIs(21)) return;
            recycle(kLookoutNote);
            play(sound::MenuClick);
            moveActor(kTelescope, kTelescopeX, kTelescopeY);
            raiseStoryStep(1);
        });
        onTapRegion(2, [this] {
            const double step = storyStep();
            if (step < 8 || step > 20) return;
            moveActorY(kRemark, kLowCaptionY);
            after(4000, [this] { moveActorY(kRemark, kLowCaptionHiddenY); });
        });
        onEveryStep([this] {
            const double step = storyStep();
            if (step == 22 || step == 23 || step == 24 || step == 25) moveActor(kTelescope, kTelescopeX, kTelescopeY);
        });
        objectiveNotes({{kLookoutNote, kLookoutStep}, {7, kHomeStep}, {6, kSuitcaseStep}});
        walkingExit(0, kPlayer, BogsCreek2, FromLeft::Untouched);
        onEnter(1, kPlayer, [this] {
            if (!attrIs(attr::HeadSpin, 0)) return;
            moveActorY(kOnceCaption, kLowCaptionY);
            after(4000, [this] { recycle(kOnceCaption); });
            setNumber(attr::HeadSpin, 1);
        });
        arrowHandlers(3, 4);
        onTapActor(kTelescope, [this] { goTo(LandscapeScene); });
    }
};

}  // namespace

void registerSceneEvents_63() { registerScene<SceneEvents_63>(finale::BogsCreek3); }

}  // namespace mw::scenes
