// "Airfield Scene": a cut-scene of 25 seconds. The player stands frozen while the other
// actor is pushed away to the left and the caption plays, then the duel begins.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPushed = 1;
constexpr int kPlayer = 2;
constexpr int kCaption = 5;

class SceneEvents_68 : public SceneSheet {
public:
    explicit SceneEvents_68(Engine* e) : SceneSheet(e, AirfieldScene) {}

    void init() override {
        // one push timer per step: from the fifth second on, a push on every step
        onEveryStep([this] {
            after(5000, [this] { getActor(kPushed)->push(-99, 0, 16); });
        });
        onCreated(4, [this] {
            play(AirfieldSound);
            fadeIn(MainLoopChannel, 2);
            freezePlayer(kPlayer);
            releaseWalking();
        });
        after(10000, [this] {
            moveActorY(kCaption, kCaptionY);
            after(5000, [this] { setAnimation(kCaption, Animation1); });
            after(11000, [this] { recycle(kCaption); });
            after(15000, [this] {
                goTo(ChasePlaneScene, kStoryFades);
                fadeOut(MainLoopChannel, 2);
            });
        });
    }
};

}  // namespace

void registerSceneEvents_68() { registerScene<SceneEvents_68>(finale::AirfieldScene); }

}  // namespace mw::scenes
