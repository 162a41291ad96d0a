/*
 * Gathers the chapter's registrations into one function, with a call for each sheet declared in
 * MansionScenes.h; a new sheet needs a declaration there and a call here.
 */
#include "common/Registration.h"
#include "scenes/mansion/MansionScenes.h"

namespace mw {

// The travel map and its driving cards, and the mansion.
void registerMansionScenes() {
    using namespace scenes;
    registerSceneEvents_45();
    // Sheet 4 stands among the forties because it is a driving card too, the one to Corville.
    registerSceneEvents_4();
    registerSceneEvents_46();
    registerSceneEvents_47();
    registerSceneEvents_49();
    registerSceneEvents_53();
    registerSceneEvents_54();
    registerSceneEvents_55();
    registerSceneEvents_56();
    registerSceneEvents_84();
    registerSceneEvents_85();
    registerSceneEvents_57();
    registerSceneEvents_99();
    registerSceneEvents_98();
    registerSceneEvents_58();
    registerSceneEvents_59();
    registerSceneEvents_60();
    registerSceneEvents_107();
    registerSceneEvents_108();
}

}  // namespace mw
