// The driving cards: ten seconds on the road without input, the driving loop (started by the
// card's game data on the travel channel) fading out after eight, then a cut to the arrival.
#pragma once

#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {

class DrivingCard : public SceneSheet {
public:
    struct Trip {
        int arrival;
        bool releaseAtArrival;  // the controls are let go at the cut rather than at 8 s
        bool ambienceBack;      // the ambience fades in again with the main loop
    };

    DrivingCard(Engine* e, int sceneId, Trip trip) : SceneSheet(e, sceneId), trip_(trip) {}

    void init() override;

private:
    Trip trip_;
};

}  // namespace mw::scenes
