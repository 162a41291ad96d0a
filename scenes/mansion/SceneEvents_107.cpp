// "Attic lights off": the attic in the dark; a caption a second after every arrival says why.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = 1;
constexpr int kDarkCaption = 10;

class SceneEvents_107 : public SceneSheet {
public:
    explicit SceneEvents_107(Engine* e) : SceneSheet(e, mansion::AtticLightsOff) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] {
            after(1000, [this] { showCaption(kDarkCaption); });
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            autosave();
        });
        autosaveOnEveryTap();
        doorwayExit(0, kPlayer, mansion::Mansion7, FromLeft::No);
    }
};

}  // namespace

void registerSceneEvents_107() { registerScene<SceneEvents_107>(mansion::AtticLightsOff); }

}  // namespace mw::scenes
