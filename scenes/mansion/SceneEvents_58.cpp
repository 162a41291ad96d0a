// "mansion 6": the fuse box room, between the drawer room (west) and the landing (east).
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;

class SceneEvents_58 : public SceneSheet {
public:
    explicit SceneEvents_58(Engine* e) : SceneSheet(e, mansion::Mansion6) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onTapRegion(3, [this] { goTo(mansion::Fusebox); });
        captionOnTapRegion(2, 9, 3000);
        autosaveOnEveryTap();
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            // The drawer room's exit passes FromLeft::Yes, so a player walking in from there finds
            // ComeFromLeft at 1 and is put at 12, 192. After the landing's exit, which passes
            // FromLeft::No, nothing is moved here and the player stays where the scene itself has
            // placed the actor.
            if (attrIs(attr::ComeFromLeft, 1)) moveActor(kPlayer, 12, 192);
        });
        objectiveNotes({{5, 23}, {4, 21}});
        doorwayExit(0, kPlayer, mansion::Mansion5, FromLeft::No);
        walkingExit(1, kPlayer, mansion::Mansion7, FromLeft::Yes);
    }
};

}  // namespace

void registerSceneEvents_58() { registerScene<SceneEvents_58>(mansion::Mansion6); }

}  // namespace mw::scenes
