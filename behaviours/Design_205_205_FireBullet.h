// "Fire Bullet": fires one bullet per shot, within a rate, a live-bullet limit and ammunition.
#pragma once

#include "behaviours/BulletGun.h"

namespace mw {

class Design_205_205_FireBullet : public BulletGun {
public:
    Design_205_205_FireBullet(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_205_205_FireBullet"; }
    void init() override;

private:
    void update();
};

}  // namespace mw
