// "Inside Toilet": the close-up where the motel key is found. It never saves.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kKey = 1;

class SceneEvents_105 : public SceneSheet {
public:
    explicit SceneEvents_105(Engine* e) : SceneSheet(e, scene::InsideToilet) {}

    void init() override {
        backTo(2, scene::Bathroom);
        onTapActor(kKey, [this] {
            moveActorX(kKey, -2000);
            play(sound::ItemTaken);
            raiseStoryStep(1);
            setNumber(attr::GotKey, 1);
        });
        // parked before the actors' mouse states are seen, so the key is taken once
        onEveryStep([this] {
            if (!attrIs(attr::GotKey, 1)) return;
            moveActorX(kKey, -2000);
            moveActor(3, kNoteX, kNoteY);
        });
    }
};

}  // namespace

void registerSceneEvents_105() { registerScene<SceneEvents_105>(scene::InsideToilet); }

}  // namespace mw::scenes
