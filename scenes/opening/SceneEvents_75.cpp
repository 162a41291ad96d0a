// "Suitcase lock 2": the lock on the later visits. Once the suitcase has been found it opens
// on a press, and 3 seconds later the inside shows with the story one step on.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kBack = 1;
constexpr int kNote = 2;
constexpr int kOpening = 3;
constexpr int kLocked = 4;

class SceneEvents_75 : public SceneSheet {
public:
    explicit SceneEvents_75(Engine* e) : SceneSheet(e, scene::SuitcaseLock2) {}

    void init() override {
        reopenAfterInterruptedOpening();
        backTo(kBack, scene::Scene1NoAerial);
        autosaveOnEveryTap();
        onEveryStep([this] {
            if (stepIs(17)) moveActor(kNote, kNoteX, kNoteY);
        });
        onTapRegion(0, [this] {
            if (!attrIs(attr::Suitcase, 1)) return;
            play(sound::LockOpens);
            moveActorX(kNote, -2000);
            moveActorX(kBack, -2000);
            moveActorY(kOpening, kCaptionY);
            setNumber(attr::Suitcase, 2);
            after(3000, [this] {
                goTo(scene::InsideSuitcase);
                raiseStoryStep(1);
            });
        });
        onTapRegion(0, [this] {
            if (attrIs(attr::Suitcase, 0)) showCaptionAt(kLocked, 56, kCaptionY);
        });
        onEveryStep([this] {
            if (attrIs(attr::Suitcase, 1)) recycle(kLocked);
        });
    }

private:
    // "suitcase" 2 at step 17 exists only during the 3 seconds of the opening; a tap then
    // saves it, and a game continued from that save could never open the lock again nor
    // move the story on. Coming back to that state, the lock is closed again.
    void reopenAfterInterruptedOpening() {
        if (!attrIs(attr::Suitcase, 2)) return;
        try {
            if (stepIs(17)) setNumber(attr::Suitcase, 1);
        } catch (const ScriptError&) {
            // no story step here: nothing to mend
        }
    }
};

}  // namespace

void registerSceneEvents_75() { registerScene<SceneEvents_75>(scene::SuitcaseLock2); }

}  // namespace mw::scenes
