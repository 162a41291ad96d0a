/*
 * Plays the one timed sequence that the driving cards share; the trip given to the constructor
 * settles the arrival scene, the moment walking is released and whether the ambience returns.
 */
#include "scenes/mansion/DrivingCard.h"

namespace mw::scenes {
namespace {
constexpr double kRoadFadeAtMs = 8000;
// Counted from the road fade, so the cut comes at 8000 + 2000 = 10000 ms.
constexpr double kArrivalAfterMs = 2000;
constexpr double kRoadFadeSeconds = 4;
constexpr double kArrivalFadeSeconds = 3;
}  // namespace

void DrivingCard::init() {
    after(kRoadFadeAtMs, [this] {
        fadeOut(TravelChannel, kRoadFadeSeconds);
        if (!trip_.releaseAtArrival) releaseWalking();
        after(kArrivalAfterMs, [this] {
            goTo(trip_.arrival);
            if (trip_.releaseAtArrival) releaseWalking();
            if (trip_.ambienceBack) fadeIn(AmbienceChannel, kArrivalFadeSeconds);
            fadeIn(MainLoopChannel, kArrivalFadeSeconds);
        });
    });
}

}  // namespace mw::scenes
