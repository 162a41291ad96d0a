// "Scene 13": the street with the bar door. Coming out of the bar puts the player at the door.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr double kBarDoorX = 346;

class SceneEvents_37 : public SceneSheet {
public:
    explicit SceneEvents_37(Engine* e) : SceneSheet(e, corville::Scene13) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(11);
        onCreated(kPlayer, [this] {
            placeAtDoor(kPlayer, kBarDoorX, 100);
            autosave();
        });
        autosaveOnEveryTap();
        objectiveNotes({{9, 23}, {8, 21}, {7, 19}, {6, 17}, {5, 15}});
        onTapRegion(2, [this] {  // the bar door
            goTo(corville::InsideBar);
            play(sound::Door);
            loopOn(sound::Ambience, AmbienceChannel);
            fadeOut(MainLoopChannel, 3);
        });
        walkingExit(0, kPlayer, scene::Scene12, FromLeft::No);
        walkingExit(1, kPlayer, corville::Scene14, FromLeft::Yes);
        entryPlacement(kPlayer, kTownEntryX);
    }
};

}  // namespace

void registerSceneEvents_37() { registerScene<SceneEvents_37>(corville::Scene13); }

}  // namespace mw::scenes
