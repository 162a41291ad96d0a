// "Scene 12": the town square. The town caption shows once, on the first visit; a passer-by
// sets off a sound each time they cross the square's corner.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kTownCaption = 11;
constexpr int kPasserBy = 9;

class SceneEvents_36 : public SceneSheet {
public:
    explicit SceneEvents_36(Engine* e) : SceneSheet(e, scene::Scene12) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(12);
        autosaveOnEveryTap();
        onCreated(kPlayer, [this] {
            // Corville turns 1 only when the caption appears, a second after arrival, so a player
            // who leaves sooner still finds it at 0 on the next visit.
            if (!attrIs(attr::Corville, 0)) return;
            after(1000, [this] {
                moveActorY(kTownCaption, kCaptionY);
                setNumber(attr::Corville, 1);
                // Nested, so the caption's time counts from its appearance: it goes 1000 ms plus
                // kCaptionMs after arrival.
                after(kCaptionMs, [this] { moveActorY(kTownCaption, kCaptionHiddenY); });
            });
        });
        onEnterBy(3, [this](ActorPtr who) {
            // The player crossing region 3 stays silent; the null test keeps an empty entrant from
            // matching a missing passer-by.
            if (who && who == getActor(kPasserBy)) play(sound::Cue);
        });
        objectiveNotes({{8, 23}, {7, 21}, {6, 19}, {5, 17}, {4, 15}});
        onEnter(0, kPlayer, [this] { leave(corville::CopyOfScene11, FromLeft::No); });
        onEnter(2, kPlayer, [this] { leave(corville::Scene13, FromLeft::Yes); });
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, kTownEntryX);
            // On a first visit this save still holds Corville at 0, since the caption's timer has
            // yet to run.
            autosave();
        });
    }

private:
    // Both exits share this; the stop's 2000 ms match the 2-second fade, so the wind is not cut
    // off midway.
    void leave(int target, FromLeft fromLeft) {
        fadeOut(WindChannel, 2);
        stopAfter(WindChannel, 2000);
        leaveWalking(target, fromLeft);
    }
};

}  // namespace

void registerSceneEvents_36() { registerScene<SceneEvents_36>(scene::Scene12); }

}  // namespace mw::scenes
