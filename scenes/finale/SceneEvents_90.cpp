// "Skyscraper 2 boss dead": the boss floor after the shot; a 16-second sequence, then the
// second black card. Never saves.
//
// As on the boss floor before it, the walking controls are also let go on every release, so
// a finger that slid off an arrow does not leave the player walking.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kCaption = 8;
constexpr int kPicture = 9;

class SceneEvents_90 : public SceneSheet {
public:
    explicit SceneEvents_90(Engine* e) : SceneSheet(e, Skyscraper2BossDead) {}

    void init() override {
        onTapActor(2, [this] { simulateKeyPress(control::Left); });
        onCreated(7, [this] { play(sound::FirstVisit); });
        onReleaseOnActor(2, [this] { simulateKeyRelease(control::Left); });
        onTapActor(3, [this] { simulateKeyPress(control::Right); });
        onReleaseOnActor(3, [this] { simulateKeyRelease(control::Right); });
        after(3000, [this] {
            moveActorY(kCaption, kCaptionY);
            after(4000, [this] {
                moveActorY(kCaption, kCaptionHiddenY);
                after(2000, [this] { moveActorY(kCaption, 202); });
                after(1000, [this] {
                    moveActor(kPicture, 0, 0);
                    setAnimation(kCaption, Animation1);
                    after(4000, [this] {
                        moveActorY(kCaption, kCaptionHiddenY);
                        after(4000, [this] {
                            play(sound::Chime);
                            goTo(BlackDeathScene2);
                            fadeOut(16, 3);
                        });
                    });
                });
            });
        });
        releaseWalkingOnEveryRelease();
    }
};

}  // namespace

void registerSceneEvents_90() { registerScene<SceneEvents_90>(finale::Skyscraper2BossDead); }

}  // namespace mw::scenes
