// What the Durby sheets share beyond the scene idioms: the street sheet with the two scene
// attributes every Durby street declares and the picture of one story step, and the
// registration of each Durby sheet.
#pragma once

#include "engine/Actor.h"
#include "scenes/SceneIdioms.h"

namespace mw::scenes {

// The walking player of every Durby street.
inline constexpr int kStreetPlayer = 36;

// The streets 18 and 21 to 25 declare "Leftside" and "Grabbed"; nothing reads them.
class DurbyStreet : public SceneSheet {
public:
    DurbyStreet(Engine* e, int sceneId) : SceneSheet(e, sceneId) {
        attribute("Leftside", "_Leftside", &_Leftside, 0.0);
        attribute("Grabbed", "_Grabbed", &_Grabbed, false);
    }

    double _Leftside = 0;
    bool _Grabbed = false;

protected:
    // A picture of one story step: not drawn from the player's arrival on, then drawn at
    // height y in every step in which the story step is `step`.
    void pictureAtStep(int picture, double step, double y) {
        onCreated(kStreetPlayer, [this, picture] { getActor(picture)->disableActorDrawing(); });
        onEveryStep([this, picture, step, y] {
            if (!stepIs(step)) return;
            getActor(picture)->enableActorDrawing();
            moveActorY(picture, y);
        });
    }
};
// Where the streets put the player who walks in from the west.
inline constexpr double kStreetEntryX = 50;

// One per sheet, each in its own SceneEvents_<id>.cpp.
void registerSceneEvents_1();
void registerSceneEvents_18();
void registerSceneEvents_20();
void registerSceneEvents_21();
void registerSceneEvents_22();
void registerSceneEvents_23();
void registerSceneEvents_24();
void registerSceneEvents_25();
void registerSceneEvents_26();
void registerSceneEvents_27();
void registerSceneEvents_28();
void registerSceneEvents_29();
void registerSceneEvents_64();
void registerSceneEvents_65();
void registerSceneEvents_66();
void registerSceneEvents_73();
void registerSceneEvents_74();
void registerSceneEvents_75();
void registerSceneEvents_76();
void registerSceneEvents_95();
void registerSceneEvents_104();
void registerSceneEvents_105();
void registerSceneEvents_106();

}  // namespace mw::scenes
