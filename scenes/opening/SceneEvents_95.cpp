// "Mother dream scene": a dream that plays by itself for 40 seconds, pictures and captions
// in turn, the player walking right at the end, then back to "Scene 2".
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kGarden = 6;
constexpr int kWindow = 7;
constexpr int kFirst = 2;
constexpr int kSecond = 3;
constexpr int kWakeUp = 4;
constexpr double kShownY = 232, kParkedY = -363;
constexpr double kAwayX = -2000;
constexpr int kFlyingMusicChannel = 21;

class SceneEvents_95 : public SceneSheet {
public:
    explicit SceneEvents_95(Engine* e) : SceneSheet(e, scene::MotherDream) {}

    void init() override {
        after(4000, [this] { stepA(); });
        onCreated(1, [this] { releaseWalking(); });
    }

private:
    // Each step of the dream starts the ones after it; times from the start of the scene.
    void stepA() {  // 4 s
        moveActor(kWindow, 0, 0);
        after(1000, [this] { moveActorY(kFirst, kShownY); });  // 5 s
        after(6000, [this] { stepC(); });
    }
    void stepC() {  // 10 s
        moveActor(kWindow, kAwayX, 0);
        moveActor(kGarden, 0, 0);
        moveActorY(kFirst, kParkedY);
        after(1000, [this] {  // 11 s
            setAnimation(kFirst, "2");
            moveActorY(kSecond, kShownY);
        });
        after(6000, [this] { stepE(); });
    }
    void stepE() {  // 16 s
        moveActor(kWindow, 0, 0);
        moveActor(kGarden, kAwayX, 0);
        moveActorY(kSecond, kParkedY);
        after(1000, [this] {  // 17 s
            setAnimation(kSecond, "2");
            moveActorY(kFirst, kShownY);
        });
        after(6000, [this] { stepG(); });
    }
    void stepG() {  // 22 s
        moveActor(kGarden, 0, 0);
        moveActor(kWindow, kAwayX, 0);
        moveActorY(kFirst, kParkedY);
        after(1000, [this] { moveActorY(kSecond, kShownY); });  // 23 s
        after(6000, [this] {                                   // 28 s
            setAnimation(kSecond, "3");
            after(6000, [this] { stepJ(); });
        });
    }
    void stepJ() {  // 34 s
        simulateKeyPress(control::Right);
        moveActor(kGarden, kAwayX, 0);
        moveActorY(kSecond, kParkedY);
        after(3000, [this] { moveActorY(kWakeUp, kCaptionY); });  // 37 s
        after(6000, [this] {                                     // 40 s
            goTo(scene::Scene2, kStoryFades);
            simulateKeyRelease(control::Right);
            fadeOut(kFlyingMusicChannel, 3);
            fadeIn(MainLoopChannel, 3);
        });
    }
};

}  // namespace

void registerSceneEvents_95() { registerScene<SceneEvents_95>(scene::MotherDream); }

}  // namespace mw::scenes
