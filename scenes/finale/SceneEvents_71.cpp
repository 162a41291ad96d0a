// "notepad": the close-up of the notepad in the first tent; any press puts it down. It does
// not save.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

class SceneEvents_71 : public SceneSheet {
public:
    explicit SceneEvents_71(Engine* e) : SceneSheet(e, Notepad) {}

    void init() override {
        onMousePress([this] {
            play(sound::MapClick);
            goTo(InsideTent);
        });
    }
};

}  // namespace

void registerSceneEvents_71() { registerScene<SceneEvents_71>(finale::Notepad); }

}  // namespace mw::scenes
