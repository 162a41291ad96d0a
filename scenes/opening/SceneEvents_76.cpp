// "Motel Drawer": the drawer of the first visit, where the licence lies.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kLicence = 2;
constexpr int kCaption = 3;

class SceneEvents_76 : public SceneSheet {
public:
    explicit SceneEvents_76(Engine* e) : SceneSheet(e, scene::MotelDrawer) {}

    void init() override {
        onTapActor(kLicence, [this] {
            play(sound::ItemTaken);
            moveActor(kCaption, 56, kCaptionY);
            // Set in the tap itself, so the every-step handler below can take the licence away
            // without waiting for the caption's delay.
            setNumber(attr::GotLicense, 1);
            raiseStoryStep(1);
            after(kCaptionMs, [this] {
                recycle(kLicence);
                moveActorY(kCaption, kCaptionHiddenY);
            });
        });
        onCreated(6, [this] { fadeOut(MainLoopChannel, 1); });
        autosaveOnEveryTap();
        itemIndicator(7, attr::GotKey);
        // Also covers a later visit: with the attribute already 1 the licence is removed from the
        // drawer, so it can't be picked up again and raise the story step a second time.
        onEveryStep([this] {
            if (attrIs(attr::GotLicense, 1)) recycle(kLicence);
        });
        onTapActor(1, [this] {
            play(sound::Drawer);
            goTo(scene::Scene1);
        });
    }
};

}  // namespace

void registerSceneEvents_76() { registerScene<SceneEvents_76>(scene::MotelDrawer); }

}  // namespace mw::scenes
