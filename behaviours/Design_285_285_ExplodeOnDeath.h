// "Explode On Death": fragments flying off at random, then an explosion actor, when killed.
#pragma once

#include "engine/Script.h"

namespace mw {

class Design_285_285_ExplodeOnDeath : public ActorScript {
public:
    Design_285_285_ExplodeOnDeath(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_285_285_ExplodeOnDeath"; }
    void init() override;

    double _MaximumSpeed = 10;
    double _NumberofFragments = 5;
    Value _FragmentActorType;
    double _MinimumSpeed = 5;
    double _MaximumTurningSpeed = 360;
    double _Offset = 0;
    Value _ExplosionActorType;
    double _Direction = 0;
    Value actorRef_;

    static constexpr long long kMaxFragments = 1000;

private:
    void killed();
};

}  // namespace mw
