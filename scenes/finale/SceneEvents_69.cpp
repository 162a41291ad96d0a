// "Chase Plane scene": the duel. The enemy plane drops under the scene's gravity into its
// firing zone and opens fire; the player's gun follows 3 seconds later. A hit on the
// player's plane restarts the duel 5 s later; a hit on the enemy's returns the player to the
// camp 11 s later. A bullet still in flight can hit after the other plane was: whichever of
// the two switches comes first is taken (a late hit on the player's plane within 6 s of the
// win means flying the duel again).
#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPlane = 1;
constexpr int kEnemy = 2;
constexpr int kVictoryCaption = 3;
constexpr int kOpeningCaption = 4;
constexpr int kClosingCaption = 5;
constexpr int kEngineChannel = 1;
constexpr int kEnemyGunChannel = 7;
constexpr int kGunChannel = 12;
constexpr int kMusicChannel = 21;

class SceneEvents_69 : public SceneSheet {
public:
    explicit SceneEvents_69(Engine* e) : SceneSheet(e, ChasePlaneScene) {}

    void init() override {
        willCreate({actorType::SkyDecor});
        onCreated(kPlane, [this] {
            playOn(sound::FlyingMusic, kMusicChannel);
            loopOn(PlaneEngine, kEngineChannel);
            setVolumeForChannel(0.5, kEngineChannel);
            getActor(kEnemy)->setIgnoreGravity(true);
            holdFire();
            setVolumeForChannel(0, kEnemyGunChannel);
            setVolumeForChannel(0, kGunChannel);
            after(2000, [this] {
                moveActor(kOpeningCaption, 56, kCaptionY);
                after(4000, [this] {
                    setAnimation(kOpeningCaption, Animation1);
                    after(4000, [this] { moveActorY(kOpeningCaption, kCaptionHiddenY); });
                });
            });
        });
        after(10000, [this] { getActor(kEnemy)->setIgnoreGravity(false); });
        onEnter(0, kEnemy, [this] {
            getActor(kEnemy)->setIgnoreGravity(true);
            getActor(kEnemy)->enableBehavior(FireBulletWave);
            setVolumeForChannel(0.7, kEnemyGunChannel);
            setVolumeForChannel(0.7, kGunChannel);
            after(3000, [this] {
                getActor(kPlane)->enableBehavior(FireBullet);
                setVolumeForChannel(1, kGunChannel);
            });
        });
        runPeriodically(7000, [this] {
            simulateKeyPress(control::Up);
            playOn(EnemyGun, kEnemyGunChannel);
            after(2000, [this] { simulateKeyRelease(control::Up); });
        });
        addSceneCollisionListener(getActorType(actorType::EnemyBullet), getActorType(actorType::PlayerPlane),
                                  [this](const Collision&) { planeHit(); });
        addCollisionListener(getActor(kEnemy), [this](const Collision& c) {
            if (isOfType(c.otherActor, getActorType(actorType::PlayerBullet))) enemyHit();
        });
        runPeriodically(2000, [this] {
            simulateKeyPress(control::Space);
            playOn(Gun, kGunChannel);
            after(1000, [this] { simulateKeyRelease(control::Space); });
        });
        runPeriodically(6000, [this] { createActor(actorType::SkyDecor, 14, -209, Layer::Back); });
        runPeriodically(11000, [this] { createActor(actorType::SkyDecor, 274, -207, Layer::Back); });
    }

private:
    void holdFire() {
        getActor(kEnemy)->disableBehavior(FireBulletWave);
        getActor(kPlane)->disableBehavior(FireBullet);
    }

    void planeHit() {
        getActor(kPlane)->growTo(0, 0, 4, Linear::easeNone);
        play(PlaneCrash);
        holdFire();
        setVolumeForChannel(0, kEnemyGunChannel);
        setVolumeForChannel(0, kGunChannel);
        after(5000, [this] { reloadCurrentScene(createFadeOut(kStoryFades.out), createFadeIn(kStoryFades.in)); });
    }

    void enemyHit() {
        play(PlaneCrash);
        getActor(kEnemy)->growTo(0, 0, 3, Linear::easeNone);
        holdFire();
        setVolumeForChannel(0, kGunChannel);
        setVolumeForChannel(0, kEnemyGunChannel);
        after(3000, [this] {
            moveActor(kVictoryCaption, 56, kCaptionY);
            after(6000, [this] { moveActorX(kVictoryCaption, -500); });
        });
        after(9000, [this] {
            moveActorY(kClosingCaption, kCaptionY);
            after(2000, [this] {
                fadeOut(kMusicChannel, 3);
                goTo(scene::BogsCreek1, kStoryFades);
                fadeOut(kEngineChannel, 3);
                fadeIn(MainLoopChannel, 3);
            });
        });
    }
};

}  // namespace

void registerSceneEvents_69() { registerScene<SceneEvents_69>(finale::ChasePlaneScene); }

}  // namespace mw::scenes
