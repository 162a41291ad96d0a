// What "Fire Bullet" and "Fire Bullet Wave" share: the shot request, the live-bullet limit,
// the rate timer, ammunition, aiming and the placing of one bullet.
#pragma once

#include "engine/Script.h"

namespace mw {

class BulletGun : public ActorScript {
public:
    virtual void _customEvent_Reload();
    virtual void _customEvent_FireBullet();

    OptText _DirectionMode;
    double _BulletSpeed = 50;
    Value _BulletType;
    double _Direction = 0;
    double _Offset = 0;
    OptText _FireControl;
    Value actorRef_;
    double _FireDirection = 0;
    bool _UsetheMouse = true;
    bool _UseControls = true;
    double _MaximumBulletsAlive = 1;
    bool _LimitBulletsAlive = false;
    bool _Fire = false;
    double _BulletsAlive = 0;
    double _RateOfFire = 3;
    bool _Wait = false;
    double _CurrentAmmunition = 5;
    double _MaximumAmmunition = 5;
    bool _UseAmmunition = false;
    OptText _DownAnimations;
    OptText _UpAnimations;
    OptText _RightAnimations;
    OptText _LeftAnimations;

    static constexpr const char* kCreatorTag = "FireBullet_Creator";

protected:
    BulletGun(Engine* e, ActorPtr a, std::string displayName);
    void addEvents();
    // The request, the limit, the wait and the ammunition; true when a shot goes off now
    // (the wait is set and the rate timer started).
    bool readyToFire();
    // Sets "Fire Direction" by "Direction Mode", or leaves it.
    void aim();
    // A new bullet of "Bullet Type" on the front layer, or null.
    ActorPtr makeBullet();
    // Centres the bullet "Offset" along "Fire Direction", sends it off and tags it.
    void launch(const ActorPtr& bullet);
    void spendOne();

private:
    std::string display_;
    bool warnedRate_ = false;
};

}  // namespace mw
