// "Mansion Drawer": the open drawer with the mother's note in it.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kClose = 1;
constexpr int kNote = 7;  // created with every entry into the scene

class SceneEvents_99 : public SceneSheet {
public:
    explicit SceneEvents_99(Engine* e) : SceneSheet(e, mansion::MansionDrawer) {}

    void init() override {
        onTapActor(kClose, [this] {
            play(sound::Drawer);
            goTo(mansion::Mansion5);
        });
        autosaveOnEveryTap();
        onCreated(kNote, [this] { fadeOut(MainLoopChannel, kRoomFadeSeconds); });
        onTapActor(kNote, [this] {
            play(sound::MapClick);
            goTo(mansion::MotherNote);
        });
    }
};

}  // namespace

void registerSceneEvents_99() { registerScene<SceneEvents_99>(mansion::MansionDrawer); }

}  // namespace mw::scenes
