// "Opening Scene": ten seconds of cut scene; the opening loop starts on the interior channel
// and "Space" is held from four seconds until the cut to the opening statement.
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_16 : public SceneSheet {
public:
    explicit SceneEvents_16(Engine* e) : SceneSheet(e, scene::OpeningScene) {}

    void init() override {
        after(10000, [this] {
            goTo(scene::OpeningStatement, kCut);
            simulateKeyRelease(control::Space);
        });
        after(4000, [this] {
            play(sound::Cue);
            simulateKeyPress(control::Space);
        });
        after(100, [this] { loopOn(sound::InteriorLoop, InteriorChannel); });
    }
};

}  // namespace

void registerSceneEvents_16() { registerScene<SceneEvents_16>(scene::OpeningScene); }

}  // namespace mw::scenes
