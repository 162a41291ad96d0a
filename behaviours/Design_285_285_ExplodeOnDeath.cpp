/*
 * Scatters fragments from the place where the actor was killed and then puts one explosion actor
 * there. init() just registers the kill listener; killed() reads the centre once and positions
 * everything around it. The two actor types are independent, so leaving one unset skips that half
 * alone.
 */
#include "behaviours/Design_285_285_ExplodeOnDeath.h"

#include <cmath>

#include "behaviours/BehaviourKit.h"

namespace mw {

using kit::changed;

Design_285_285_ExplodeOnDeath::Design_285_285_ExplodeOnDeath(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    attribute("Maximum Speed", "_MaximumSpeed", &_MaximumSpeed, 10.0);
    attribute("Number of Fragments", "_NumberofFragments", &_NumberofFragments, 5.0);
    attribute("Fragment Actor Type", "_FragmentActorType", &_FragmentActorType, AttrKind::ActorType);
    attribute("Minimum Speed", "_MinimumSpeed", &_MinimumSpeed, 5.0);
    attribute("Maximum Turning Speed", "_MaximumTurningSpeed", &_MaximumTurningSpeed, 360.0);
    attribute("Offset", "_Offset", &_Offset, 0.0);
    attribute("Explosion Actor Type", "_ExplosionActorType", &_ExplosionActorType, AttrKind::ActorType);
    attribute("Direction", "_Direction", &_Direction, 0.0);
    kit::bindActor(*this, actorRef_);
}

void Design_285_285_ExplodeOnDeath::init() {
    addWhenKilledListener([this] { killed(); });
}

void Design_285_285_ExplodeOnDeath::killed() {
    const double cx = actor->getXCenter(), cy = actor->getYCenter();
    if (ActorTypePtr type = _FragmentActorType.actorType()) {
        const long long n = kit::countOf(_NumberofFragments, kMaxFragments, "Explode On Death");
        for (long long i = 0; i < n; ++i) {
            // Created at 0,0 because centring needs the fragment's own width and height, which can
            // be read once it exists.
            createRecycledActor(type, 0, 0, Layer::Front);
            ActorPtr f = getLastCreatedActor();
            _Direction = static_cast<double>(randomInt(0, 360));
            changed(*this, "_Direction", _Direction);
            // Both random numbers are drawn before the null check, so a fragment that could not be
            // created uses up as many draws as one that was, and the later fragments get the same
            // sequence either way.
            const double speedPart = randomFloat();
            const double spinPart = randomFloat();
            if (!f) continue;
            const double d = _Direction * kit::kPi / 180;
            // Subtracting half the size puts the fragment's centre on the actor's centre, and
            // _Offset then pushes it outward along its flight direction. With _Offset 20 and
            // _Direction 90 its centre lies 20 below.
            f->setX(cx - f->getWidth() / 2 + _Offset * std::cos(d));
            f->setY(cy - f->getHeight() / 2 + _Offset * std::sin(d));
            f->setVelocity(_Direction, _MinimumSpeed + speedPart * _MaximumSpeed);
            // Spreads the random part evenly on both sides of zero so fragments can spin either
            // way. With a maximum of 360, a spinPart of 0.25 gives 180 - 360 = -180 degrees, then
            // converted to radians.
            f->setAngularVelocity((2 * spinPart * _MaximumTurningSpeed - _MaximumTurningSpeed) * kit::kPi / 180);
        }
    }
    if (ActorTypePtr type = _ExplosionActorType.actorType()) {
        createRecycledActor(type, 0, 0, Layer::Front);
        if (ActorPtr x = getLastCreatedActor()) {
            x->setX(cx - x->getWidth() / 2);
            x->setY(cy - x->getHeight() / 2);
        }
    }
}

}  // namespace mw
