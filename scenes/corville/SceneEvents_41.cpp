// "Pol station 1": the front room of the police station, with the way back to the street, the
// doorway to the back room, the drawer and two things to look at.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;

class SceneEvents_41 : public SceneSheet {
public:
    explicit SceneEvents_41(Engine* e) : SceneSheet(e, corville::PolStation1) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        autosaveOnEveryTap();
        onTapRegion(4, [this] {  // the drawer
            play(sound::Drawer);
            goTo(corville::PoliceDrawer);
        });
        captionOnTapRegion(2, 9);
        captionOnTapRegion(3, 10);
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, 1);
            placeAtEntry(kPlayer, 40);
            autosave();
        });
        objectiveNotes({{7, 21}, {6, 19}, {5, 17}, {4, 15}});
        onEnter(1, kPlayer, [this] {
            play(sound::Door);
            goTo(corville::PolStation2);
        });
        onEnter(0, kPlayer, [this] {
            play(sound::Door);
            leaveByDoor(corville::Scene14);
            fadeOut(InteriorChannel, 0);
            stop(InteriorChannel);
            fadeIn(MainLoopChannel, 3);
        });
    }
};

}  // namespace

void registerSceneEvents_41() { registerScene<SceneEvents_41>(corville::PolStation1); }

}  // namespace mw::scenes
