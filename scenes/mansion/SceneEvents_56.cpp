// "mansion 4": the clock room, between the hall (west) and the drawer room (east). The clock
// opens its close-up, from which the player comes back by the clock.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;
constexpr double kRemarkMs = 3000;

class SceneEvents_56 : public SceneSheet {
public:
    explicit SceneEvents_56(Engine* e) : SceneSheet(e, mansion::Mansion4) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        captionOnTapRegion(5, 11, kRemarkMs);
        onCreated(kPlayer, [this] {
            // the flag stays true for a second, so the creation save still holds it
            placeAtDoor(kPlayer, 115, 1000);
            autosave();
        });
        autosaveOnEveryTap();
        captionOnTapRegion(4, 7, kRemarkMs);
        captionOnTapRegion(3, 6, kRemarkMs);
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            placeAtEntry(kPlayer, 49);
        });
        onTapRegion(2, [this] {
            goTo(mansion::MansionClock);
            setFlag(attr::ExitBuilding, true);
        });
        objectiveNotes({{4, 21}, {8, 23}});
        doorwayExit(0, kPlayer, mansion::Mansion3, FromLeft::No);
        doorwayExit(1, kPlayer, mansion::Mansion5, FromLeft::Yes);
    }
};

}  // namespace

void registerSceneEvents_56() { registerScene<SceneEvents_56>(mansion::Mansion4); }

}  // namespace mw::scenes
