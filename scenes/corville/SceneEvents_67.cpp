// "Boss dream scene": a 34-second dream that ends on the far street of Corville.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kBoss = 7;
constexpr int kBackdrop = 9;
constexpr int kWaking = 6;

class SceneEvents_67 : public SceneSheet {
public:
    explicit SceneEvents_67(Engine* e) : SceneSheet(e, corville::BossDream) {}

    void init() override {
        after(10000, [this] {  // 10 s; the rest is timed from here
            moveActorX(kBoss, 60);
            after(5000, [this] {  // 15 s
                moveActor(kBackdrop, 0, 413);
                setAnimation(kBoss, "2");
            });
            after(12000, [this] { setAnimation(kBoss, "3"); });  // 22 s
            after(17000, [this] {                                 // 27 s
                moveActor(kBackdrop, -3000, 0);
                recycle(kBoss);
            });
            after(20000, [this] { moveActorX(kWaking, 60); });    // 30 s
            after(24000, [this] {                                 // 34 s
                setFlag(attr::ComeFromLeft, true);
                fadeIn(MainLoopChannel, 3);
                goTo(corville::Scene16, kStoryFades);
                fadeOut(BarkChannel, 3);
            });
        });
        onCreated(1, [this] { play(sound::Dream); });
        releaseWalkingOnEveryRelease();
    }
};

}  // namespace

void registerSceneEvents_67() { registerScene<SceneEvents_67>(corville::BossDream); }

}  // namespace mw::scenes
