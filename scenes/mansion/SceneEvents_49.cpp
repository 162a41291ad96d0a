// The driving card to Bogs Creek.
#include "scenes/mansion/DrivingCard.h"

namespace mw::scenes {
namespace {

class SceneEvents_49 : public DrivingCard {
public:
    explicit SceneEvents_49(Engine* e)
        : DrivingCard(e, mansion::TravelToBogsCreek, {scene::BogsCreek1, /*releaseAtArrival=*/false, /*ambienceBack=*/false}) {}
};

}  // namespace

void registerSceneEvents_49() { registerScene<SceneEvents_49>(mansion::TravelToBogsCreek); }

}  // namespace mw::scenes
