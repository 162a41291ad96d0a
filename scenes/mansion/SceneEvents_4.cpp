// The driving card to Corville.
#include "scenes/mansion/DrivingCard.h"

namespace mw::scenes {
namespace {

class SceneEvents_4 : public DrivingCard {
public:
    explicit SceneEvents_4(Engine* e)
        : DrivingCard(e, scene::TravelToCorville, {scene::Scene9, /*releaseAtArrival=*/false, /*ambienceBack=*/false}) {}
};

}  // namespace

void registerSceneEvents_4() { registerScene<SceneEvents_4>(scene::TravelToCorville); }

}  // namespace mw::scenes
