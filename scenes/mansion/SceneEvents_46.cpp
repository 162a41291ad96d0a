// The driving card to Durby.
#include "scenes/mansion/DrivingCard.h"

namespace mw::scenes {
namespace {

class SceneEvents_46 : public DrivingCard {
public:
    explicit SceneEvents_46(Engine* e)
        : DrivingCard(e, mansion::TravelToDurby, {scene::Scene3, /*releaseAtArrival=*/true, /*ambienceBack=*/true}) {}
};

}  // namespace

void registerSceneEvents_46() { registerScene<SceneEvents_46>(mansion::TravelToDurby); }

}  // namespace mw::scenes
