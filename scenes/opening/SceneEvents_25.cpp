// "Scene 7": the last Durby street, a dead end at the warehouse. A remark at story steps 3
// to 8, the cut-in into the warehouse at step 9, and the street's own sounds faded on the way back.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kStreetPlayer;

class SceneEvents_25 : public DurbyStreet {
public:
    explicit SceneEvents_25(Engine* e) : DurbyStreet(e, scene::Scene7) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] { autosave(); });
        mapButton(51);
        autosaveOnEveryTap();
        objectiveNotes({{49, 23}, {48, 21}, {47, 19}, {46, 17}, {44, 15}, {42, 9}, {41, 8}, {40, 7}});
        onEnter(1, kPlayer, [this] {
            fadeOut(WindChannel, 2);
            stopAfter(WindChannel, 2000);
            goTo(scene::Scene6);
            fadeOut(StreetSoundChannel, 3);
            stop(StreetSoundChannel);
            setFlag(attr::ComeFromLeft, true);
        });
        onTapRegion(2, [this] {
            for (int step = 3; step <= 8; ++step)
                if (stepIs(step)) showCaption(43);
        });
        onTapRegion(2, [this] {
            if (stepIs(9)) warehouseCutIn();
        });
    }

private:
    void warehouseCutIn() {
        cutInSting();
        stopAndFreeze(kPlayer, /*faceLeftIdle=*/false);
        moveActorY(45, kCaptionY);
        after(4000, [this] {
            fadeOut(WindChannel, 2);
            stopAfter(WindChannel, 2000);
            endCutIn(scene::WarehouseScene, 2);
        });
    }
};

}  // namespace

void registerSceneEvents_25() { registerScene<SceneEvents_25>(scene::Scene7); }

}  // namespace mw::scenes
