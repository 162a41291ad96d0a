// "pening Statement": an eight-second card, then the motel room; the opening music on
// channel 1 stops with it.
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

constexpr int kOpeningMusicChannel = 1;

class SceneEvents_3 : public SceneSheet {
public:
    explicit SceneEvents_3(Engine* e) : SceneSheet(e, scene::OpeningStatement) {}

    void init() override {
        after(8000, [this] {
            goTo(scene::Scene1, kCut);
            stop(kOpeningMusicChannel);
        });
    }
};

}  // namespace

void registerSceneEvents_3() { registerScene<SceneEvents_3>(scene::OpeningStatement); }

}  // namespace mw::scenes
