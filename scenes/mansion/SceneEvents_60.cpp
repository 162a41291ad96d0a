// "mansion 8": the attic with the light on, where the attic item waits at step 20.
//
// The item stays away once the story is past it: besides the steps 21 to 25 it is also kept
// out after the diary, where a second taking would move the story to a step nothing knows.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;
constexpr int kItem = 4;
constexpr int kStep21Note = 5;

class SceneEvents_60 : public SceneSheet {
public:
    explicit SceneEvents_60(Engine* e) : SceneSheet(e, mansion::Mansion8) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        captionOnTapRegion(1, 10, 3000);
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            autosave();
        });
        autosaveOnEveryTap();
        objectiveNotes({{6, 23}});
        onTapActor(kItem, [this] {
            play(sound::ItemTaken);
            recycle(kItem);
            raiseStoryStep(1);
        });
        onEveryStep([this] {
            if (stepIs(21)) {
                recycle(kItem);
                moveActor(kStep21Note, kNoteX, kNoteY);
            }
            if (stepIs(21)) recycle(kItem);
            if (stepIs(22)) recycle(kItem);
            if (stepIs(23)) recycle(kItem);
            if (stepIs(24)) recycle(kItem);
            if (stepIs(25)) recycle(kItem);
            if (storyStep() > 25) recycle(kItem);
        });
        doorwayExit(0, kPlayer, mansion::Mansion7, FromLeft::No);
    }
};

}  // namespace

void registerSceneEvents_60() { registerScene<SceneEvents_60>(mansion::Mansion8); }

}  // namespace mw::scenes
