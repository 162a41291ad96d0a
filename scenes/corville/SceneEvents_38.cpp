// "Scene 14": the street with the police door. The station lets the player in only before the
// jail ("Other man there" 0); once the guard has been knocked out (4) the door only remarks.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr double kPoliceDoorX = 230;

class SceneEvents_38 : public SceneSheet {
public:
    explicit SceneEvents_38(Engine* e) : SceneSheet(e, corville::Scene14) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(13);
        onCreated(kPlayer, [this] {
            stop(InteriorChannel);
            placeAtDoor(kPlayer, kPoliceDoorX, 100);
            autosave();
        });
        autosaveOnEveryTap();
        captionOnTapRegion(3, 12);
        objectiveNotes({{10, 23}, {8, 21}, {7, 19}, {6, 17}, {5, 15}});
        walkingExit(0, kPlayer, corville::Scene13, FromLeft::No);
        walkingExit(1, kPlayer, corville::Scene15, FromLeft::Yes);
        entryPlacement(kPlayer, kTownEntryX);
        onTapRegion(2, [this] {  // the police door
            if (attrIs(attr::OtherManThere, 0)) {
                play(sound::Door);
                setFlag(attr::ComeFromLeft, true);
                goTo(corville::PolStation1);
                fadeOut(MainLoopChannel, 3);
                loopOn(sound::RoomLoop, InteriorChannel);
            }
            if (attrIs(attr::OtherManThere, 4)) showCaption(9);
        });
    }
};

}  // namespace

void registerSceneEvents_38() { registerScene<SceneEvents_38>(corville::Scene14); }

}  // namespace mw::scenes
