// Registration of the scene sheets of the front end, the opening and Durby, one per sheet;
// registerOpeningScenes() calls them all.
#pragma once

namespace mw::scenes {

void registerSceneEvents_112();  // boot splash
void registerSceneEvents_109();  // the static card before the title menu
void registerSceneEvents_110();  // the static card of a new game
void registerSceneEvents_111();  // the studio splash
void registerSceneEvents_31();   // the title menu
void registerSceneEvents_30();   // the opening credits
void registerSceneEvents_16();   // the opening scene
void registerSceneEvents_3();    // the opening statement

}  // namespace mw::scenes
