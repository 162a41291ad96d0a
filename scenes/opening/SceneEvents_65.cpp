// "Warehouse Scene": a timed cut-scene whose exit button, in view from 17 s, leads on to
// Corville and brings the main loop back.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kExit = 6;
constexpr int kHumChannel = 10;
constexpr int kNightChannel = 16;

class SceneEvents_65 : public SceneSheet {
public:
    explicit SceneEvents_65(Engine* e) : SceneSheet(e, scene::WarehouseScene) {}

    void init() override {
        after(4000, [this] {  // 4 s
            moveActorY(5, 232);
            after(4000, [this] {  // 8 s
                recycle(5);
                after(2000, [this] {  // 10 s
                    recycle(7);
                    play(sound::FirstVisit);
                    after(2000, [this] {  // 12 s
                        moveActorY(8, kCaptionY);
                        after(4000, [this] {  // 16 s
                            moveActorY(8, kCaptionHiddenY);
                            after(1000, [this] { moveActorY(kExit, 271); });  // 17 s
                        });
                    });
                });
            });
        });
        onTapActor(kExit, [this] {
            goTo(scene::Scene8, kIntoCorville);
            play(sound::Chime);
            fadeOut(kHumChannel, 3);
            fadeIn(MainLoopChannel, 3);
            stop(kNightChannel);
            stop(kHumChannel);
        });
    }
};

}  // namespace

void registerSceneEvents_65() { registerScene<SceneEvents_65>(scene::WarehouseScene); }

}  // namespace mw::scenes
