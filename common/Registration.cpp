/*
 * Runs the seven registration functions in one fixed order; a static flag turns every later call
 * into a no-op.
 */
#include "common/Registration.h"

namespace mw {

void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;
    registerCatalogue();
    registerBehaviours();
    registerActorSheets();
    registerOpeningScenes();
    registerCorvilleScenes();
    registerMansionScenes();
    registerFinaleScenes();
}

}  // namespace mw
