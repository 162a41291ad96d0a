#include "scenes/opening/DurbyIdioms.h"

namespace mw {

// The Durby chapter: the motel room and its close-ups, the streets and their windows, the
// mother dream, the first flight and the warehouse.
void registerDurbyScenes() {
    using namespace scenes;
    registerSceneEvents_1();
    registerSceneEvents_18();
    registerSceneEvents_20();
    registerSceneEvents_21();
    registerSceneEvents_22();
    registerSceneEvents_23();
    registerSceneEvents_24();
    registerSceneEvents_25();
    registerSceneEvents_26();
    registerSceneEvents_27();
    registerSceneEvents_28();
    registerSceneEvents_29();
    registerSceneEvents_64();
    registerSceneEvents_65();
    registerSceneEvents_66();
    registerSceneEvents_73();
    registerSceneEvents_74();
    registerSceneEvents_75();
    registerSceneEvents_76();
    registerSceneEvents_95();
    registerSceneEvents_104();
    registerSceneEvents_105();
    registerSceneEvents_106();
}

}  // namespace mw
