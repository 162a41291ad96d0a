// The map, the driving cards and the mansion: what their sheets share, and the registration
// of each sheet.
#pragma once

#include "scenes/SceneIdioms.h"

namespace mw::scenes {

// Scenes of this chapter, and the arrival scenes of the trips, by their stored names.
namespace mansion {
inline constexpr int TravelToDurby = 46;
inline constexpr int TravelToHome = 47;
inline constexpr int TravelToBogsCreek = 49;
inline constexpr int Mansion1 = 53;          // the home street
inline constexpr int Mansion2 = 54;          // the front of the mansion
inline constexpr int Mansion3 = 55;          // the hall
inline constexpr int Mansion4 = 56;          // the clock room
inline constexpr int Mansion5 = 57;          // the drawer room
inline constexpr int Mansion6 = 58;          // the fuse box room
inline constexpr int Mansion7 = 59;          // the landing
inline constexpr int Mansion8 = 60;          // the lit attic
inline constexpr int MansionClock = 84;
inline constexpr int DiaryInside = 85;
inline constexpr int MotherNote = 98;
inline constexpr int MansionDrawer = 99;
inline constexpr int AtticLightsOff = 107;
inline constexpr int Fusebox = 108;
}  // namespace mansion

// The mansion's interior loop, started at the front door and faded out only by the hall's
// way out.
inline constexpr int MansionLoopChannel = 11;
// A channel the hall fades and stops but never starts.
inline constexpr int HallChannel = 16;

// Sounds of this chapter only.
namespace mansionSound {
inline constexpr int ClockShot = 530;  // the clock is shot (after sound 365)
}  // namespace mansionSound

// The main loop fades out over a second as every room of the mansion starts.
inline constexpr double kRoomFadeSeconds = 1;

void registerSceneEvents_45();
void registerSceneEvents_4();
void registerSceneEvents_46();
void registerSceneEvents_47();
void registerSceneEvents_49();
void registerSceneEvents_53();
void registerSceneEvents_54();
void registerSceneEvents_55();
void registerSceneEvents_56();
void registerSceneEvents_84();
void registerSceneEvents_85();
void registerSceneEvents_57();
void registerSceneEvents_99();
void registerSceneEvents_98();
void registerSceneEvents_58();
void registerSceneEvents_59();
void registerSceneEvents_60();
void registerSceneEvents_107();
void registerSceneEvents_108();

}  // namespace mw::scenes
