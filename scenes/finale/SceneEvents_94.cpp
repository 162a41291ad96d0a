// "End Credits": the credits from 4 s to 11 s, then back to the title menu at 19 s.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kCredits = 1;

class SceneEvents_94 : public SceneSheet {
public:
    explicit SceneEvents_94(Engine* e) : SceneSheet(e, scene::EndCredits) {}

    void init() override {
        after(19000, [this] {
            goTo(scene::StartMenu, Fades{2, 3});
            fadeOut(3, 4);
            // Belongs to this scene, whose 2-second fade-out ends it first: none of it runs.
            after(3000, [this] {
                stopAllSounds();
                after(1000, [this] {
                    loopOn(413, 2);
                    saveGame(SaveSlot, [](bool) {});
                });
            });
        });
        after(4000, [this] {
            moveActorY(kCredits, 78);
            after(7000, [this] { moveActorY(kCredits, kCaptionHiddenY); });
        });
    }
};

}  // namespace

void registerSceneEvents_94() { registerScene<SceneEvents_94>(scene::EndCredits); }

}  // namespace mw::scenes
