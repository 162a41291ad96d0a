// What the sheets of Bogs Creek, the flights and the finale share: their scene ids, the
// numbers they agree on, and the registration of each sheet.
#pragma once

#include "scenes/SceneIdioms.h"

namespace mw::scenes {

namespace finale {
// scenes of this chapter, and those of other chapters that its sheets switch to
inline constexpr int BogsCreek2 = 62;
inline constexpr int BogsCreek3 = 63;
inline constexpr int AirfieldScene = 68;
inline constexpr int ChasePlaneScene = 69;
inline constexpr int InsideTent = 70;
inline constexpr int Notepad = 71;
inline constexpr int InsideTent2 = 72;
inline constexpr int LandscapeScene = 77;
inline constexpr int PlaneCrashScene = 78;
inline constexpr int PlaneCrashScene2 = 79;
inline constexpr int Skyscraper1 = 87;
inline constexpr int Skyscraper2 = 88;
inline constexpr int SniperScopeScene = 89;
inline constexpr int Skyscraper2BossDead = 90;
inline constexpr int BlackDeathScene = 91;
inline constexpr int BlackDeathScene2 = 92;
inline constexpr int SkyscarperCops = 93;
inline constexpr int VeryEndScene = 101;

// the objective notes of the Bogs Creek scenes and the tents: steps 17, 19, 21 and 23
inline constexpr double kSuitcaseStep = 17, kHomeStep = 19, kLookoutStep = 21, kClockStep = 23;

// sounds
inline constexpr int PlaneEngine = 364;
inline constexpr int EnemyGun = 438;
inline constexpr int PlaneCrash = 439;
inline constexpr int Gun = 440;
inline constexpr int AirfieldSound = 535;
inline constexpr int EndingLoop = 656;
inline constexpr int BoulderSound = 724;
inline constexpr int Wolf = 768;

// behaviours the duel switches by name
inline constexpr const char* FireBullet = "Fire Bullet";
inline constexpr const char* FireBulletWave = "Fire Bullet Wave";

inline constexpr const char* Animation1 = "Animation 1";
inline constexpr const char* Animation2 = "Animation 2";
}  // namespace finale

void registerSceneEvents_61();
void registerSceneEvents_62();
void registerSceneEvents_63();
void registerSceneEvents_77();
void registerSceneEvents_70();
void registerSceneEvents_71();
void registerSceneEvents_72();
void registerSceneEvents_68();
void registerSceneEvents_69();
void registerSceneEvents_78();
void registerSceneEvents_79();
void registerSceneEvents_86();
void registerSceneEvents_87();
void registerSceneEvents_88();
void registerSceneEvents_89();
void registerSceneEvents_90();
void registerSceneEvents_91();
void registerSceneEvents_92();
void registerSceneEvents_93();
void registerSceneEvents_101();
void registerSceneEvents_94();

}  // namespace mw::scenes
