/*
 * Launches a single bullet each time the inherited gun logic reports that a shot is due. The
 * constructor exposes the settings under their display names, init() registers update(), and
 * update() chains the base-class steps in a fixed order. The class adds no fields of its own, so
 * whatever lasts between shots lives in BulletGun.
 */
#include "behaviours/Design_205_205_FireBullet.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

Design_205_205_FireBullet::Design_205_205_FireBullet(Engine* e, ActorPtr a) : BulletGun(e, std::move(a), "Fire Bullet") {
    attribute("Direction Mode", "_DirectionMode", &_DirectionMode, std::string());
    attribute("Bullet Speed", "_BulletSpeed", &_BulletSpeed, 50.0);
    attribute("Bullet Type", "_BulletType", &_BulletType, AttrKind::ActorType);
    attribute("Direction", "_Direction", &_Direction, 0.0);
    attribute("Offset", "_Offset", &_Offset, 0.0);
    attribute("Fire Control", "_FireControl", &_FireControl, std::nullopt);
    kit::bindActor(*this, actorRef_);
    attribute("Fire Direction", "_FireDirection", &_FireDirection, 0.0);
    attribute("Use the Mouse", "_UsetheMouse", &_UsetheMouse, true);
    attribute("Use Controls", "_UseControls", &_UseControls, true);
    attribute("Maximum Bullets Alive", "_MaximumBulletsAlive", &_MaximumBulletsAlive, 1.0);
    attribute("Limit Bullets Alive", "_LimitBulletsAlive", &_LimitBulletsAlive, false);
    attribute("Fire", "_Fire", &_Fire, false);
    attribute("Bullets Alive", "_BulletsAlive", &_BulletsAlive, 0.0);
    attribute("Rate Of Fire", "_RateOfFire", &_RateOfFire, 3.0);
    attribute("Wait", "_Wait", &_Wait, false);
    attribute("Current Ammunition", "_CurrentAmmunition", &_CurrentAmmunition, 5.0);
    attribute("Maximum Ammunition", "_MaximumAmmunition", &_MaximumAmmunition, 5.0);
    attribute("Use Ammunition", "_UseAmmunition", &_UseAmmunition, false);
    attribute("Down Animations", "_DownAnimations", &_DownAnimations, std::string());
    attribute("Up Animations", "_UpAnimations", &_UpAnimations, std::string());
    attribute("Right Animations", "_RightAnimations", &_RightAnimations, std::string());
    attribute("Left Animations", "_LeftAnimations", &_LeftAnimations, std::string());
    addEvents();
}

void Design_205_205_FireBullet::init() {
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_205_205_FireBullet::update() {
    // Leaving here keeps a step without a shot free of side effects from the calls below: no
    // bullet is made, and neither aim() nor spendOne() runs.
    if (!readyToFire()) return;
    // The bullet is made before aiming here. The wave behaviour aims first because it needs the
    // direction to lay out its fan before the first bullet exists. The local pointer carries this
    // bullet past aim() and spendOne() to launch().
    ActorPtr bullet = makeBullet();
    aim();
    spendOne();
    launch(bullet);
}

}  // namespace mw
