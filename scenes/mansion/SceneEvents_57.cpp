// "mansion 5": the drawer room, between the clock room (west) and the fuse box room (east).
// Its drawer opens a close-up with the mother's note.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 7;

class SceneEvents_57 : public SceneSheet {
public:
    explicit SceneEvents_57(Engine* e) : SceneSheet(e, mansion::Mansion5) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        captionOnTapRegion(3, 10);
        autosaveOnEveryTap();
        onTapRegion(2, [this] {
            play(sound::Drawer);
            goTo(mansion::MansionDrawer);
        });
        onCreated(kPlayer, [this] {
            after(1000, [this] { play(sound::FirstVisit); });
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            placeAtEntry(kPlayer, 64);
        });
        objectiveNotes({{5, 23}, {4, 21}});
        doorwayExit(0, kPlayer, mansion::Mansion4, FromLeft::No);
        doorwayExit(1, kPlayer, mansion::Mansion6, FromLeft::Yes);
    }
};

}  // namespace

void registerSceneEvents_57() { registerScene<SceneEvents_57>(mansion::Mansion5); }

}  // namespace mw::scenes
