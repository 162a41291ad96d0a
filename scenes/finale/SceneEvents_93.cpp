// "Skyscarper cops": the closing cut-scene of 32 seconds, a caption and one picture.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPicture = 12;

class SceneEvents_93 : public SceneSheet {
public:
    explicit SceneEvents_93(Engine* e) : SceneSheet(e, SkyscarperCops) {}

    void init() override {
        willCreate({actorType::CopsCaption});
        after(5000, [this] { createActor(actorType::CopsCaption, 56, kCaptionY, Layer::Front); });
        after(15000, [this] {
            moveActor(kPicture, 0, 0);
            captionY(238);
            after(10000, [this] {
                captionY(kCaptionY);
                moveActorX(kPicture, 3000);
            });
        });
        after(30000, [this] {
            recycleActor(getLastCreatedActor());
            after(2000, [this] {
                fadeOut(16, 6);
                goTo(VeryEndScene, kStoryFades);
            });
        });
    }

private:
    // the caption is the actor created last in the scene
    void captionY(double y) {
        if (ActorPtr caption = getLastCreatedActor()) caption->setY(y);
    }
};

}  // namespace

void registerSceneEvents_93() { registerScene<SceneEvents_93>(finale::SkyscarperCops); }

}  // namespace mw::scenes
