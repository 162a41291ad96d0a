// "Scene 15": the street that leads on to the far end of town. Its east exit is shut from the
// arrival in Corville until the drink in the bar (story steps 10 to 13).
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kEastExit = 1;
constexpr int kShutSign = 9;

class SceneEvents_39 : public SceneSheet {
public:
    explicit SceneEvents_39(Engine* e) : SceneSheet(e, corville::Scene15) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        autosaveOnEveryTap();
        mapButton(11);
        objectiveNotes({{8, 23}, {7, 21}, {6, 19}, {5, 17}, {4, 15}});
        onEnter(kEastExit, kPlayer, [this] {
            goTo(corville::Scene16);
            fadeWind();
            setFlag(attr::ComeFromLeft, true);
        });
        onEveryStep([this] {
            for (int step = 10; step <= 13; ++step) {
                if (!stepIs(step)) continue;
                moveRegion(kEastExit, 2000, 0);
                moveActorY(kShutSign, 42);
            }
        });
        onEnter(0, kPlayer, [this] {
            goTo(corville::Scene14);
            fadeWind();
            setFlag(attr::ComeFromLeft, false);
        });
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, kTownEntryX);
            autosave();
        });
    }

private:
    void fadeWind() {
        fadeOut(WindChannel, 2);
        stopAfter(WindChannel, 2000);
    }
};

}  // namespace

void registerSceneEvents_39() { registerScene<SceneEvents_39>(corville::Scene15); }

}  // namespace mw::scenes
