// The pieces of the flying games: the tilt-steered plane, the falling obstacle and the two
// kinds of bullet, which leave play when they hit their target.
#include "actors/ActorSheet.h"

#include "engine/Engine.h"

namespace mw::actors {
namespace {

constexpr double kSteering = 70;

class PlayerPlaneSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenCreated([this] { cameraFollow(actor); });
        // The device's long axis steers across the stage, its short axis up and down.
        addWhenUpdatedListener(nullptr, [this](double) {
            if (!on()) return;
            actor->setXVelocity(kSteering * engine().input().accelY());
            actor->setYVelocity(kSteering * engine().input().accelX());
        });
    }
};

// Recycles its own actor on touching an actor of `target`.
class VanishOnHit : public ActorSheet {
public:
    VanishOnHit(Engine* e, ActorPtr a, int typeId)
        : ActorSheet(e, std::move(a), typeId),
          target_(typeId == type::PlayerBullet ? type::EnemyPlane : type::PlayerPlane) {}
    void init() override {
        whenTouching(target_, [this] { recycleActor(actor); });
        if (typeId() == type::EnemyBullet) whenCreated([this] { actor->growTo(0, 0, 0.5, Linear::easeNone); });
    }

private:
    int target_;
};

}  // namespace

void registerFlyingPieces() {
    registerSheet<PlayerPlaneSheet>(type::PlayerPlane);
    registerSheet<VanishOnHit>(type::FallingObstacle);
    registerSheet<VanishOnHit>(type::EnemyBullet);
    registerSheet<VanishOnHit>(type::PlayerBullet);
}

}  // namespace mw::actors
