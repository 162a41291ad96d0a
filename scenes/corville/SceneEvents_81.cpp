// "prison key": the close-up in which the cell key is taken.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

class SceneEvents_81 : public SceneSheet {
public:
    explicit SceneEvents_81(Engine* e) : SceneSheet(e, corville::PrisonKey) {}

    void init() override {
        backTo(1, corville::InJail);
        onCreated(2, [this] { fadeOut(MainLoopChannel, 1); });
        autosaveOnEveryTap();
        onTapRegion(0, [this] {  // the key
            goTo(corville::InJail);
            play(sound::ItemTaken);
            setNumber(attr::PrisonKey, 1);
        });
    }
};

}  // namespace

void registerSceneEvents_81() { registerScene<SceneEvents_81>(corville::PrisonKey); }

}  // namespace mw::scenes
