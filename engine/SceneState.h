// What a running scene owns: its actors, regions and scripts, its listeners and timers, its
// view and its pause. The engine replaces it whole when the scene ends, so nothing a scene
// holds is carried into the next one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Actor.h"
#include "engine/Draw.h"
#include "engine/GameData.h"
#include "engine/Script.h"
#include "engine/Timers.h"

namespace mw {

struct Camera {
    double x = 240, y = 160;  // the location the view centres on
    double scrollX = 0, scrollY = 0;
};

struct SceneState {
    SceneState() = default;
    // Before a scene loads: the view at the stage's size.
    explicit SceneState(const GameData& data) : screenW(data.stageWidth), screenH(data.stageHeight) {}

    int id = -1;
    double width = 480, height = 320;
    long long startStep = 0;  // the engine's step count as it loaded

    // the view: the camera, and the screen rectangle it shows (smaller than the stage while zoomed)
    Camera camera;
    int screenW = 480, screenH = 320;
    double zoom = 1;
    bool paused = false;

    std::vector<std::shared_ptr<Behavior>> behaviors;  // behaviours, then the sheet
    std::vector<ActorPtr> actors;                      // in creation order
    std::map<int, ActorPtr> placed;                    // layout number -> actor
    std::map<int, RegionPtr> regions;
    std::set<int> typesToCreate;  // named by the scene's scripts

    // the scene's own listeners, in registration order
    std::vector<Listener<std::function<void(double)>>> updated;
    std::vector<Listener<std::function<void(G&, double, double)>>> drawing;
    std::vector<Listener<std::function<void()>>> mousePressed, mouseReleased;
    std::vector<Listener<std::function<void(bool)>>> pauseListeners;
    struct CollisionListener {
        Listener<std::function<void(const Collision&)>> l;
        ActorTypePtr a, b;
    };
    std::vector<CollisionListener> collisions;
    Timers timers;

    // filled by const lookups
    mutable std::set<std::string> missingReported;
    mutable std::map<int, ActorPtr> ghosts;  // stand-ins for numbers the layout lacks
    mutable std::map<int, RegionPtr> ghostRegions;
};

}  // namespace mw
