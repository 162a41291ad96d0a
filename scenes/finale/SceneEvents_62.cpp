// "Bogs Creek 2": the path between the camp and the lookout. Walking back down into the
// camp sets the boulder off; the arrows are this scene's own.
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPlayer = 1;
constexpr int kEmptyLedge = 9;   // where the boulder lay, once it has gone (1 and 2)
constexpr int kLooseBoulder = 14;  // on the slope until it comes down (0)

class SceneEvents_62 : public SceneSheet {
public:
    explicit SceneEvents_62(Engine* e) : SceneSheet(e, BogsCreek2) {}

    void init() override {
        mapButton(10);
        onCreated(kPlayer, [this] {
            if (attrIs(attr::Boulder, 1)) recycle(kLooseBoulder);
            if (attrIs(attr::Boulder, 2)) recycle(kLooseBoulder);
        });
        releaseWalkingOnEveryRelease();
        autosaveOnEveryTap();
        objectiveNotes({{8, kClockStep}, {7, kLookoutStep}, {6, kHomeStep}, {5, kSuitcaseStep}});
        onEnter(0, kPlayer, [this] {
            leaveWalking(scene::BogsCreek1, FromLeft::Yes);
            if (attrIs(attr::Boulder, 0)) setNumber(attr::Boulder, 1);
        });
        onCreated(kPlayer, [this] {
            if (attrIs(attr::ComeFromLeft, 1)) moveActor(kPlayer, 359, 93);
            if (attrIs(attr::Boulder, 0)) {
                recycle(kEmptyLedge);
                play(BoulderSound);
            }
        });
        walkingExit(1, kPlayer, BogsCreek3, FromLeft::Untouched);
        arrowHandlers(3, 4);
    }
};

}  // namespace

void registerSceneEvents_62() { registerScene<SceneEvents_62>(finale::BogsCreek2); }

}  // namespace mw::scenes
