// The driving card to home.
#include "scenes/mansion/DrivingCard.h"

namespace mw::scenes {
namespace {

class SceneEvents_47 : public DrivingCard {
public:
    explicit SceneEvents_47(Engine* e)
        : DrivingCard(e, mansion::TravelToHome, {mansion::Mansion1, /*releaseAtArrival=*/false, /*ambienceBack=*/false}) {}
};

}  // namespace

void registerSceneEvents_47() { registerScene<SceneEvents_47>(mansion::TravelToHome); }

}  // namespace mw::scenes
