// "mansion 3": the hall behind the front door. West is the front door, east the clock room.
//
// The way out by the front door is made again until the engine takes it: a request ignored
// while a fade-in still runs (just after Continue) would otherwise leave the player in the
// hall with the loops faded and, three seconds later, every sound stopped for good.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;

class SceneEvents_55 : public SceneSheet {
public:
    explicit SceneEvents_55(Engine* e) : SceneSheet(e, mansion::Mansion3) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        autosaveOnEveryTap();
        captionOnTapRegion(3, 7);
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            placeAtEntry(kPlayer, 84);
            autosave();
        });
        objectiveNotes({{4, 21}, {5, 23}});
        onEnter(0, kPlayer, [this] {
            play(sound::Door);
            setFlag(attr::ComeFromLeft, false);
            setFlag(attr::ExitBuilding, true);
            goToWhenFree(mansion::Mansion2);
            fadeIn(MainLoopChannel, 3);
            fadeOut(HallChannel, 3);
            fadeOut(MansionLoopChannel, 2);
            after(3000, [this] { stopAllSounds(); });
        });
        doorwayExit(1, kPlayer, mansion::Mansion4, FromLeft::Yes);
        onEnter(2, kPlayer, [this] {
            if (!stepIs(26)) return;
            after(4000, [this] {
                setFlag(attr::ComeFromLeft, false);
                fadeOut(HallChannel, 3);
                stopAfter(HallChannel, 3000);
            });
        });
    }
};

}  // namespace

void registerSceneEvents_55() { registerScene<SceneEvents_55>(mansion::Mansion3); }

}  // namespace mw::scenes
