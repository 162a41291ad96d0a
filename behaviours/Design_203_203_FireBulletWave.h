// "Fire Bullet Wave": each shot is a fan of bullets around the aimed direction.
#pragma once

#include "behaviours/BulletGun.h"

namespace mw {

class Design_203_203_FireBulletWave : public BulletGun {
public:
    Design_203_203_FireBulletWave(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_203_203_FireBulletWave"; }
    void init() override;

    double _NumberofBullets = 3;
    double _FirstDirection = 0;
    double _BulletSpread = 30;

    // A wave never holds more bullets than this, whatever the data says.
    static constexpr long long kMaxBullets = 1000;

private:
    void update();
};

}  // namespace mw
