/*
 * Makes its one engine call from init and adds no listeners, so it does no work per step.
 */
#include "behaviours/Design_62_62_AlwaysSimulate.h"

#include "behaviours/BehaviourKit.h"

namespace mw {

Design_62_62_AlwaysSimulate::Design_62_62_AlwaysSimulate(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {
    kit::bindActor(*this, actorRef_);
}

void Design_62_62_AlwaysSimulate::init() { actor->makeAlwaysSimulate(); }

}  // namespace mw
