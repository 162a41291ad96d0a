// "Very End Scene": the last moment of the story. It saves on load, without touching
// "where am i", so Continue afterwards returns to the street before the skyscraper; actor 2
// drops into place and the credits follow 5 seconds after it lands.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kHero = 1;
constexpr int kFalling = 2;

class SceneEvents_101 : public SceneSheet {
public:
    explicit SceneEvents_101(Engine* e) : SceneSheet(e, VeryEndScene) {}

    void init() override {
        onEnter(0, kFalling, [this] {
            setAnimation(kFalling, Animation2);
            setAnimation(kHero, Animation1);
            after(5000, [this] {
                fadeOut(29, 2);
                goTo(scene::EndCredits, Fades{3, 2});
                fadeOut(30, 3);
                stopAfter(16, 3000);
                fadeOut(31, 3);
                playOn(sound::FlyingMusic, 3);
            });
        });
        after(6600, [this] { loopOn(EndingLoop, 29); });
        onCreated(kHero, [this] { saveGame(SaveSlot, [](bool) {}); });
        onEnter(1, kFalling, [this] { play(sound::Cue); });
        onCreated(kFalling, [this] {
            getActor(kFalling)->setIgnoreGravity(true);
            after(3000, [this] { getActor(kFalling)->setIgnoreGravity(false); });
        });
    }
};

}  // namespace

void registerSceneEvents_101() { registerScene<SceneEvents_101>(finale::VeryEndScene); }

}  // namespace mw::scenes
