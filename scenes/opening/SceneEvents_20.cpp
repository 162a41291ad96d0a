// "Office Window": the close-up of the office building's window. The crow puzzle (story step
// 2 to 3, then 4 to 6, and "Crow gone"), the pick-up of step 7, remarks and a first-visit caption.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kObject = 2;
constexpr int kCrow = 6;
constexpr int kSolved = 8;
constexpr int kNoteOfStep4 = 9;

class SceneEvents_20 : public SceneSheet {
public:
    explicit SceneEvents_20(Engine* e) : SceneSheet(e, scene::OfficeWindow) {}

    void init() override {
        doorOut(1, scene::Scene3);
        autosaveOnEveryTap();
        onCreated(20, [this] {
            if (!attrIs(attr::OfficeWindow, 0)) return;
            after(1000, [this] {
                moveActorY(21, kCaptionY);
                setNumber(attr::OfficeWindow, 1);
                after(kCaptionMs, [this] { moveActorY(21, kCaptionHiddenY); });
            });
        });
        objectiveNotes({{19, 23}, {18, 21}, {17, 19}, {16, 17}, {15, 15}});
        // Keeps the solved picture parked while the puzzle is open. crowPuzzle() shows it and
        // raises the step from 4 to 6 in the same tap, so this no longer matches and the picture
        // stays in view.
        onEveryStep([this] {
            for (double step : {2.0, 3.0, 4.0})
                if (stepIs(step)) moveActorY(kSolved, kCaptionHiddenY);
        });
        onTapRegion(0, [this] { ledgeRemarks(); });
        onTapActor(kCrow, [this] { crowPuzzle(); });
        onTapRegion(1, [this] {
            // The step does not change inside the loop, so at most one pass acts. Steps 2 to 6
            // give the remark only; step 7 belongs to the handler below, which takes the object.
            for (int step = 2; step <= 6; ++step) {
                if (!stepIs(step)) continue;
                moveActorX(5, 56);
                after(kCaptionMs, [this] { moveActorX(5, -843); });
            }
        });
        onTapRegion(1, [this] {
            if (stepIs(7)) pickUp();
        });
        onEveryStep([this] {
            if (stepIs(4))
                moveActor(kNoteOfStep4, kNoteX, kNoteY);
            else
                moveActorY(kNoteOfStep4, kCaptionHiddenY);
        });
        objectiveNotes({{11, 7}});
        // Holds the object in place up to step 7. pickUp() recycles it and raises the step to 8,
        // which also ends this placing.
        onEveryStep([this] {
            for (int step = 2; step <= 7; ++step)
                if (stepIs(step)) moveActor(kObject, 34, 203);
        });
        objectiveNotes({{12, 8}});
        onEveryStep([this] {
            if (stepIs(4)) moveActor(kObject, 34, 203);
        });
        objectiveNotes({{13, 9}});
    }

private:
    void ledgeRemarks() {
        for (double step : {2.0, 3.0}) {
            if (!stepIs(step)) continue;
            moveActorY(4, kCaptionY);
            // both fall due in the same step; the second leaves the caption as it began
            after(kCaptionMs, [this] { setAnimation(4, "Animation 1"); });
            after(kCaptionMs, [this] {
                setAnimation(4, "Animation 0");
                moveActorY(4, kCaptionHiddenY);
            });
        }
        if (stepIs(4)) {
            setNumber(attr::CrowGone, 1);
            showCaption(10);
        }
    }

    // One tap never runs both branches: the first takes step 2 to 3, which the test for 4 then
    // fails. The move from 3 to 4 is not made in this sheet, and the second branch goes from 4 to
    // 6, passing over 5.
    void crowPuzzle() {
        if (stepIs(2)) {
            raiseStoryStep(1);
            recycle(kCrow);
        }
        if (stepIs(4)) {
            setNumber(attr::CrowGone, 1);
            play(sound::MenuClick);
            loopOn(sound::Ambience, AmbienceChannel);
            moveActor(kSolved, 273, 28);
            raiseStoryStep(2);
        }
    }

    // Called at step 7 only. Raising the step to 8 is what keeps a second tap on the region from
    // taking the object again.
    void pickUp() {
        play(sound::ItemTaken);
        recycle(11);
        recycle(kObject);
        moveActor(12, kNoteX, kNoteY);
        raiseStoryStep(1);
        showCaptionAt(14, 56, kCaptionY);
    }
};

}  // namespace

void registerSceneEvents_20() { registerScene<SceneEvents_20>(scene::OfficeWindow); }

}  // namespace mw::scenes
