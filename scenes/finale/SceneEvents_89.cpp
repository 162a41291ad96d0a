// "sniper scope scene": 9 seconds through the scope, one caption; no input.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kCaption = 2;

class SceneEvents_89 : public SceneSheet {
public:
    explicit SceneEvents_89(Engine* e) : SceneSheet(e, SniperScopeScene) {}

    void init() override {
        after(3000, [this] {
            moveActorY(kCaption, 232);
            after(4000, [this] { moveActorY(kCaption, -245); });
            after(6000, [this] {
                fadeOut(MainLoopChannel, 2);
                goTo(Skyscraper2BossDead);
            });
        });
    }
};

}  // namespace

void registerSceneEvents_89() { registerScene<SceneEvents_89>(finale::SniperScopeScene); }

}  // namespace mw::scenes
