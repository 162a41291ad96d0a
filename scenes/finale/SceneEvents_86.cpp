// "Travel to Boss": the drive from the Map to the skyscraper; 10 seconds, no input.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

class SceneEvents_86 : public SceneSheet {
public:
    explicit SceneEvents_86(Engine* e) : SceneSheet(e, scene::TravelToBoss) {}

    void init() override {
        after(8000, [this] {
            fadeOut(TravelChannel, 4);
            releaseWalking();
            after(2000, [this] {
                goTo(Skyscraper1);
                fadeIn(MainLoopChannel, 3);
            });
        });
    }
};

}  // namespace

void registerSceneEvents_86() { registerScene<SceneEvents_86>(scene::TravelToBoss); }

}  // namespace mw::scenes
