#include "common/Registration.h"
#include "scenes/finale/FinaleScenes.h"

namespace mw {

// Bogs Creek and its camp, the lookout, the airfield and the duel, the crash site, the
// skyscraper, the end and the credits.
void registerFinaleScenes() {
    using namespace scenes;
    registerSceneEvents_61();
    registerSceneEvents_62();
    registerSceneEvents_63();
    registerSceneEvents_77();
    registerSceneEvents_70();
    registerSceneEvents_71();
    registerSceneEvents_72();
    registerSceneEvents_68();
    registerSceneEvents_69();
    registerSceneEvents_78();
    registerSceneEvents_79();
    registerSceneEvents_86();
    registerSceneEvents_87();
    registerSceneEvents_88();
    registerSceneEvents_89();
    registerSceneEvents_90();
    registerSceneEvents_91();
    registerSceneEvents_92();
    registerSceneEvents_93();
    registerSceneEvents_101();
    registerSceneEvents_94();
}

}  // namespace mw
