#include "scenes/opening/DurbyIdioms.h"

namespace mw {

// The Durby chapter: the motel room and its close-ups, the streets and their windows, the
// mother dream, the first flight and the warehouse.
void registerDurbyScenes() {
    using namespace scenes;
    registerSceneEvents1();
    registerSceneEvents18();
    registerSceneEvents20();
    registerSceneEvents21();
    registerSceneEvents22();
    registerSceneEvents23();
    registerSceneEvents24();
    registerSceneEvents25();
    registerSceneEvents26();
    registerSceneEvents27();
    registerSceneEvents28();
    registerSceneEvents29();
    registerSceneEvents64();
    registerSceneEvents65();
    registerSceneEvents66();
    registerSceneEvents73();
    registerSceneEvents74();
    registerSceneEvents75();
    registerSceneEvents76();
    registerSceneEvents95();
    registerSceneEvents104();
    registerSceneEvents105();
    registerSceneEvents106();
}

}  // namespace mw
