/*
 * Turns fire requests into placed, moving bullets, in steps for subclasses to drive. A request
 * sits in _Fire until readyToFire consumes it, checks the limits and starts the wait. launch reads
 * _FireDirection for both position and velocity, so aim has to come before it. launch also tags
 * the bullet with its shooter, and readyToFire counts live bullets by that tag. Writes to the
 * gun's attribute fields are followed by a changed() call that announces the new value.
 */
#include "behaviours/BulletGun.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace mw {

using kit::changed;

BulletGun::BulletGun(Engine* e, ActorPtr a, std::string displayName)
    : ActorScript(e, std::move(a)), display_(std::move(displayName)) {}

void BulletGun::addEvents() {
    kit::event(*this, "_customEvent_Reload", [this] { _customEvent_Reload(); });
    kit::event(*this, "_customEvent_FireBullet", [this] { _customEvent_FireBullet(); });
}

void BulletGun::_customEvent_Reload() {
    _CurrentAmmunition = _MaximumAmmunition;
    changed(*this, "_CurrentAmmunition", _CurrentAmmunition);
}

void BulletGun::_customEvent_FireBullet() {
    _Fire = true;
    changed(*this, "_Fire", _Fire);
}

bool BulletGun::readyToFire() {
    if (!_BulletType.actorType()) return false;
    if (_UsetheMouse) {
        // Holding the button or control renews the request at each call, so _Wait sets the pace of
        // repeated fire.
        _Fire = _Fire || isMouseDown();
        changed(*this, "_Fire", _Fire);
    }
    if (_UseControls) {
        _Fire = _Fire || kit::held(*this, _FireControl);
        changed(*this, "_Fire", _Fire);
    }
    if (!_Fire) return false;
    // the request is consumed before the tests: a refused one is dropped
    _Fire = false;
    changed(*this, "_Fire", _Fire);
    if (_LimitBulletsAlive) {
        _BulletsAlive = 0;
        changed(*this, "_BulletsAlive", _BulletsAlive);
        for (const ActorPtr& b : engine().getActorsOfType(_BulletType.actorType())) {
            if (!b || !b->isAlive()) continue;
            // Bullets of the same type fired by other actors don't count towards this gun's limit.
            if (b->getActorValue(kCreatorTag).actor() != actor) continue;
            _BulletsAlive += 1;
            changed(*this, "_BulletsAlive", _BulletsAlive);
            // Leaving at the limit stops the count early: with a maximum of 2 and five live
            // bullets, _BulletsAlive ends at 2.
            if (_BulletsAlive >= _MaximumBulletsAlive) return false;
        }
    }
    if (_Wait) return false;
    if (_UseAmmunition && _CurrentAmmunition <= 0) return false;
    _Wait = true;
    changed(*this, "_Wait", _Wait);
    // The default rate of 3 gives a delay of about 333.3.
    const double delay = 1000 / _RateOfFire;
    if (!std::isfinite(delay)) {
        // a rate of 0 gives no delay: the wait never clears, so this was the last shot
        if (!warnedRate_) Log::line(display_ + ": \"Rate Of Fire\" " + formatNumber(_RateOfFire) + " allows no further shot");
        warnedRate_ = true;
        return true;
    }
    std::weak_ptr<Script> self = weak_from_this();
    runLater(
        delay,
        [this, self] {
            // The timer holds a bare this, so the weak pointer must still lock before any member
            // is touched.
            if (!self.lock()) return;
            if (actor->isAlive()) {
                _Wait = false;
                changed(*this, "_Wait", _Wait);
            }
        },
        actor);
    return true;
}

void BulletGun::aim() {
    const std::string mode = _DirectionMode.value_or("");
    if (mode == "Based on Animations") {
        const std::string anim = actor->getAnimation();
        // Matching is by substring and the first hit wins in the order up, down, left, right;
        // without a hit the previous direction stays.
        auto matches = [&](const OptText& t) { return t && !t->empty() && anim.find(*t) != std::string::npos; };
        double d;
        if (matches(_UpAnimations)) d = -90;
        else if (matches(_DownAnimations)) d = 90;
        else if (matches(_LeftAnimations)) d = 180;
        else if (matches(_RightAnimations)) d = 0;
        else return;
        _FireDirection = d;
        changed(*this, "_FireDirection", _FireDirection);
    } else if (mode == "Absolute") {
        _FireDirection = _Direction;
        changed(*this, "_FireDirection", _FireDirection);
    } else if (mode == "Relative") {
        _FireDirection = actor->getAngle() * kit::kRadToDeg + _Direction;
        changed(*this, "_FireDirection", _FireDirection);
    }
}

ActorPtr BulletGun::makeBullet() {
    createRecycledActor(_BulletType.actorType(), 0, 0, Layer::Front);
    return getLastCreatedActor();
}

void BulletGun::spendOne() {
    if (!_UseAmmunition) return;
    _CurrentAmmunition -= 1;
    changed(*this, "_CurrentAmmunition", _CurrentAmmunition);
}

void BulletGun::launch(const ActorPtr& bullet) {
    if (!bullet) return;
    const double d = _FireDirection * kit::kPi / 180;
    // With _Offset 20 and direction -90 the bullet's centre lands 20 above the actor's: y falls
    // going up.
    bullet->setX(actor->getXCenter() - bullet->getWidth() / 2 + _Offset * std::cos(d));
    bullet->setY(actor->getYCenter() - bullet->getHeight() / 2 + _Offset * std::sin(d));
    bullet->setVelocity(_FireDirection, _BulletSpeed);
    bullet->setActorValue(kCreatorTag, Value(actor));
}

}  // namespace mw
