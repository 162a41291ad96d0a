// "Skyscraper 1": the street in front of the skyscraper; into the building, or back to the
// Map. The last autosave of the story is made here.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPlayer = 1;

class SceneEvents_87 : public SceneSheet {
public:
    explicit SceneEvents_87(Engine* e) : SceneSheet(e, Skyscraper1) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { autosave(); });
        mapButton(8);
        autosaveOnEveryTap();
        captionOnTapRegion(2, 7);
        onEnter(1, kPlayer, [this] {
            play(sound::Door);
            goTo(Skyscraper2, Fades{3, 2});
            fadeOut(MainLoopChannel, 3);
        });
        onEnter(0, kPlayer, [this] {
            play(sound::MapClick);
            goTo(scene::Map);
        });
    }
};

}  // namespace

void registerSceneEvents_87() { registerScene<SceneEvents_87>(finale::Skyscraper1); }

}  // namespace mw::scenes
