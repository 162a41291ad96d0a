// "mansion 7": the landing below the attic. The attic the player climbs into is the lit one
// or the dark one, as the fuse box has left the light.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;

class SceneEvents_59 : public SceneSheet {
public:
    explicit SceneEvents_59(Engine* e) : SceneSheet(e, mansion::Mansion7) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        autosaveOnEveryTap();
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            placeAtEntry(kPlayer, 248);
        });
        objectiveNotes({{5, 23}, {4, 21}});
        walkingExit(0, kPlayer, mansion::Mansion6, FromLeft::No);
        onEnter(1, kPlayer, [this] {
            play(sound::Door);
            if (attrIs(attr::AtticLightOn, 1)) goTo(mansion::Mansion8);
            if (attrIs(attr::AtticLightOn, 0)) goTo(mansion::AtticLightsOff);
        });
    }
};

}  // namespace

void registerSceneEvents_59() { registerScene<SceneEvents_59>(mansion::Mansion7); }

}  // namespace mw::scenes
