/*
 * Launches a row of bullets at evenly spaced angles whenever the inherited gun logic reports that
 * a shot is due. init() registers update(), which checks readiness, aims, finds the angle of the
 * first bullet, then makes and launches the bullets one by one. _FireDirection links these steps:
 * it is the middle of the fan at first and is then overwritten with each bullet's own angle.
 */
#include "behaviours/Design_203_203_FireBulletWave.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_203_203_FireBulletWave::Design_203_203_FireBulletWave(Engine* e, ActorPtr a)
    : BulletGun(e, std::move(a), "Fire Bullet Wave") {
    attribute("Bullet Speed", "_BulletSpeed", &_BulletSpeed, 50.0);
    attribute("Bullet Type", "_BulletType", &_BulletType, AttrKind::ActorType);
    attribute("Direction", "_Direction", &_Direction, 0.0);
    attribute("Offset", "_Offset", &_Offset, 0.0);
    attribute("Fire Control", "_FireControl", &_FireControl, std::nullopt);
    kit::bindActor(*this, actorRef_);
    attribute("Fire Direction", "_FireDirection", &_FireDirection, 0.0);
    attribute("Use the Mouse", "_UsetheMouse", &_UsetheMouse, true);
    attribute("Use Controls", "_UseControls", &_UseControls, true);
    attribute("Maximum Bullets Alive", "_MaximumBulletsAlive", &_MaximumBulletsAlive, 3.0);
    attribute("Limit Bullets Alive", "_LimitBulletsAlive", &_LimitBulletsAlive, false);
    attribute("Fire", "_Fire", &_Fire, false);
    attribute("Bullets Alive", "_BulletsAlive", &_BulletsAlive, 0.0);
    attribute("Rate Of Fire", "_RateOfFire", &_RateOfFire, 3.0);
    attribute("Wait", "_Wait", &_Wait, false);
    attribute("Current Ammunition", "_CurrentAmmunition", &_CurrentAmmunition, 5.0);
    attribute("Maximum Ammunition", "_MaximumAmmunition", &_MaximumAmmunition, 5.0);
    attribute("Number of Bullets", "_NumberofBullets", &_NumberofBullets, 3.0);
    attribute("Use Ammunition", "_UseAmmunition", &_UseAmmunition, false);
    attribute("First Direction", "_FirstDirection", &_FirstDirection, 0.0);
    attribute("Up Animations", "_UpAnimations", &_UpAnimations, std::string());
    attribute("Bullet Spread", "_BulletSpread", &_BulletSpread, 30.0);
    attribute("Right Animations", "_RightAnimations", &_RightAnimations, std::string());
    attribute("Direction Mode", "_DirectionMode", &_DirectionMode, std::string());
    attribute("Down Animations", "_DownAnimations", &_DownAnimations, std::string());
    attribute("Left Animations", "_LeftAnimations", &_LeftAnimations, std::string());
    addEvents();
}

void Design_203_203_FireBulletWave::init() {
    addWhenUpdatedListener(nullptr, [this](double) { update(); });
}

void Design_203_203_FireBulletWave::update() {
    if (!readyToFire()) return;
    // Aiming comes before the fan is laid out, because the first angle is measured back from
    // _FireDirection.
    aim();
    // the fan is centred with the untruncated count; the next wave starts from the last
    // bullet's direction unless the mode aims again
    _FirstDirection = _FireDirection - (_NumberofBullets - 1) * 0.5 * _BulletSpread;
    changed(*this, "_FirstDirection", _FirstDirection);
    // With 3 bullets, a spread of 30 and an aimed direction of 90, the first angle is 90 - 2 * 0.5
    // * 30 = 60 and the loop gives 60, 90 and 120. An even count has no middle bullet: 2 bullets
    // leave at 75 and 105.
    const long long n = kit::countOf(_NumberofBullets, kMaxBullets, "Fire Bullet Wave");
    for (long long i = 0; i < n; ++i) {
        ActorPtr bullet = makeBullet();
        // Each angle is worked out from _FirstDirection rather than from the bullet before it, so
        // rounding does not add up along the fan. It is stored before launch() is called for the
        // same bullet.
        _FireDirection = _FirstDirection + static_cast<double>(i) * _BulletSpread;
        changed(*this, "_FireDirection", _FireDirection);
        // Called once per bullet, not once per wave. Readiness is asked only at the top of
        // update(), so a wave that has begun runs through its whole count.
        spendOne();
        launch(bullet);
    }
}

}  // namespace mw
