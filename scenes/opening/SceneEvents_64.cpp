// "Fly Plane": the first flight. For 35 seconds obstacles fall from fixed places at fixed
// intervals; touching one crashes the plane and starts the flight again; lasting the 35
// seconds returns the player to "Scene 5".
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

// Init starts the whole flight as timers running side by side: repeating ones create obstacles and
// sky decor, one-shot ones handle captions and the ending. Two paths lead out. The ending timer
// goes to Scene5 and fades the flight's two channels out as the main loop fades in, while a
// collision runs crash, which reloads this scene.
constexpr int kPlane = 1;
constexpr int kCrashCaption = 4;
constexpr int kFlyingMusicChannel = 21;
constexpr int kEngineChannel = 22;
constexpr int kEngineSound = 364;
constexpr int kCrashSound = 439;
constexpr double kObstacleY = -42;

struct Spawner {
    double everyMs;
    double x;
};
// Rows with equal periods spawn together, so both 8000 ms rows drop at x 100 and 186 at once; the
// 6000, 10000 and 15000 ms rows first coincide at 30 s, at x 160, 240 and 445.
constexpr Spawner kObstacles[] = {{6000, 160},  {10000, 240}, {7000, 20},   {15000, 445},
                                  {8000, 100},  {13000, 165}, {9000, 358},  {11000, 270},
                                  {8000, 186},  {10000, 28},  {13000, 279}, {16000, 277}};

class SceneEvents_64 : public SceneSheet {
public:
    explicit SceneEvents_64(Engine* e) : SceneSheet(e, scene::FlyPlane) {}

    void init() override {
        willCreate({actorType::FallingObstacle, actorType::SkyDecor});
        after(3000, [this] { recycle(5); });
        for (const Spawner& s : kObstacles) {
            runPeriodically(s.everyMs, [this, x = s.x] {
                createActor(actorType::FallingObstacle, x, kObstacleY, Layer::Middle);
            });
        }
        // The type check lets the plane touch anything other than a falling obstacle without
        // crashing.
        addCollisionListener(getActor(kPlane), [this](const Collision& c) {
            auto obstacle = getActorType(actorType::FallingObstacle);
            if (!obstacle || !isOfType(c.otherActor, obstacle)) return;
            crash();
        });
        after(1000, [this] {
            moveActorY(2, kCaptionY);
            after(4000, [this] {
                setAnimation(2, "Animation 1");
                after(4000, [this] { moveActorY(2, kCaptionHiddenY); });
            });
        });
        // The caption comes up at 35 s, but the scene change is requested only at 37 s.
        after(35000, [this] {
            moveActorY(3, kCaptionY);
            after(2000, [this] {
                goTo(scene::Scene5, kStoryFades);
                fadeIn(MainLoopChannel, 3);
                fadeOut(kFlyingMusicChannel, 3);
                fadeOut(kEngineChannel, 3);
            });
        });
        onCreated(kPlane, [this] { loopOn(kEngineSound, kEngineChannel); });
        runPeriodically(6000, [this] { createActor(actorType::SkyDecor, 14, -209, Layer::Back); });
        runPeriodically(11000, [this] { createActor(actorType::SkyDecor, 274, -207, Layer::Back); });
    }

private:
    void crash() {
        moveActorY(kCrashCaption, kCaptionY);
        fadeOut(kEngineChannel, 2);
        after(kCaptionMs, [this] { moveActorY(kCrashCaption, kCaptionHiddenY); });
        play(kCrashSound);
        // The shrink lasts one second, matching the 1000 ms wait before the plane is recycled; the
        // reload follows 3 s after the hit.
        getActor(kPlane)->growTo(0, 0, 1, Linear::easeNone);
        after(1000, [this] {
            recycle(kPlane);
            after(2000, [this] { reloadCurrentScene(createFadeOut(kStoryFades.out), createFadeIn(kStoryFades.in)); });
        });
    }
};

}  // namespace

void registerSceneEvents_64() { registerScene<SceneEvents_64>(scene::FlyPlane); }

}  // namespace mw::scenes
