// Corville, its police station and the jail: what their sheets share, and the registration of
// each sheet.
#pragma once

#include "scenes/SceneIdioms.h"

namespace mw::scenes {

// Scenes of this chapter, by their stored names.
namespace corville {
inline constexpr int Scene10 = 34;            // where the dog shows up
inline constexpr int Scene13 = 37;            // the bar door
inline constexpr int Scene14 = 38;            // the police door
inline constexpr int Scene15 = 39;
inline constexpr int InsideBar = 40;
inline constexpr int PolStation1 = 41;
inline constexpr int PolStation2 = 42;
inline constexpr int Scene16 = 43;
inline constexpr int Scene17 = 44;            // the car keys
inline constexpr int BossDream = 67;
inline constexpr int InJail = 80;
inline constexpr int PrisonKey = 81;
inline constexpr int InJail2 = 82;            // the jail corridor
inline constexpr int CopyOfPolStation2 = 83;  // where a caught player lands
inline constexpr int NoteToDaniels = 96;
inline constexpr int PoliceDrawer = 97;
inline constexpr int CopyOfScene11 = 103;     // the barking hazard
}  // namespace corville

// The walking player of every Corville scene, and where the streets put the player who walks
// in from the west.
inline constexpr int kTownPlayer = 1;
inline constexpr double kTownEntryX = 50;

// Channels this chapter fades or plays on by number.
inline constexpr int BarkChannel = 16;
inline constexpr int GrowlChannel = 24;

// Sounds of this chapter only.
namespace corvilleSound {
inline constexpr int DogChase = 634;
inline constexpr int DogGrowl = 635;
inline constexpr int KnockOut = 484;
inline constexpr int Barking = 727;
inline constexpr int CarDoor = 734;
inline constexpr int CarUnlocks = 771;
}  // namespace corvilleSound


// One per sheet, each in its own SceneEvents_<id>.cpp.
void registerSceneEvents_32();
void registerSceneEvents_33();
void registerSceneEvents_34();
void registerSceneEvents_35();
void registerSceneEvents_36();
void registerSceneEvents_37();
void registerSceneEvents_38();
void registerSceneEvents_39();
void registerSceneEvents_40();
void registerSceneEvents_41();
void registerSceneEvents_42();
void registerSceneEvents_43();
void registerSceneEvents_44();
void registerSceneEvents_67();
void registerSceneEvents_80();
void registerSceneEvents_81();
void registerSceneEvents_82();
void registerSceneEvents_83();
void registerSceneEvents_96();
void registerSceneEvents_97();
void registerSceneEvents_100();
void registerSceneEvents_102();
void registerSceneEvents_103();

}  // namespace mw::scenes
