// "Credtis": the opening credits. Three pieces are driven sideways by physics for the whole
// scene while five cards appear one after another; all but the second slide off to the
// lower left. Then the cut to the opening scene.
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_30 : public SceneSheet {
public:
    explicit SceneEvents_30(Engine* e) : SceneSheet(e, scene::Credits) {}

    void init() override {
        willCreate({actorType::CreditCard1, actorType::CreditCard2, actorType::CreditCard3, actorType::CreditCard4,
                    actorType::CreditCard5});
        after(3000, [this] { creditsTask(); });
        onCreated(1, [this] { getActor(2)->applyImpulse(-132, 0, 20); });
        onEveryStep([this] {
            getActor(2)->push(-2000, 0, 20);
            getActor(3)->push(2000, 0, 20);
            getActor(4)->push(2000, 0, 20);
        });
    }

private:
    void card(int type, double x, double y) { createActor(type, x, y, Layer::Front); }

    // Moves whichever card was created last: the order of creation decides which one.
    void slide() {
        if (auto a = getLastCreatedActor()) a->moveBy(-600, 118, 0.7, Linear::easeNone);
    }

    void creditsTask() {
        card(actorType::CreditCard1, 106, 118);
        runLater(4000, [this] { slide(); });
        runLater(5000, [this] {
            card(actorType::CreditCard2, 106, -210);
            runLater(2000, [this] { card(actorType::CreditCard3, 150, 116); });
            runLater(6000, [this] { slide(); });
        });
        runLater(13000, [this] {
            card(actorType::CreditCard4, 143, 92);
            runLater(4000, [this] { slide(); });
        });
        runLater(18000, [this] {
            card(actorType::CreditCard5, 143, 92);
            runLater(3000, [this] { slide(); });
        });
        runLater(22000, [this] { goTo(scene::OpeningScene, kCut); });
    }
};

}  // namespace

void registerSceneEvents_30() { registerScene<SceneEvents_30>(scene::Credits); }

}  // namespace mw::scenes
