#include "common/Registration.h"
#include "scenes/corville/CorvilleScenes.h"

namespace mw {

// Corville: its streets, the dog chase and the car, the bar and the boss dream, the police
// station, and the jail with its escape.
void registerCorvilleScenes() {
    using namespace scenes;
    registerSceneEvents_32();
    registerSceneEvents_33();
    registerSceneEvents_34();
    registerSceneEvents_100();
    registerSceneEvents_35();
    registerSceneEvents_103();
    registerSceneEvents_36();
    registerSceneEvents_37();
    registerSceneEvents_38();
    registerSceneEvents_39();
    registerSceneEvents_43();
    registerSceneEvents_44();
    registerSceneEvents_40();
    registerSceneEvents_67();
    registerSceneEvents_41();
    registerSceneEvents_42();
    registerSceneEvents_97();
    registerSceneEvents_96();
    registerSceneEvents_102();
    registerSceneEvents_80();
    registerSceneEvents_81();
    registerSceneEvents_82();
    registerSceneEvents_83();
}

}  // namespace mw
