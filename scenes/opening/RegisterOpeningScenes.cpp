/*
 * Registers the front end and opening sheets one by one, then hands over to the Durby chapter's
 * own registration, so one call covers both.
 */
#include "common/Registration.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw {

void registerDurbyScenes();  // scenes/opening/RegisterDurbyScenes.cpp

void registerOpeningScenes() {
    using namespace scenes;
    registerSceneEvents_112();
    registerSceneEvents_109();
    registerSceneEvents_110();
    registerSceneEvents_111();
    registerSceneEvents_31();
    registerSceneEvents_30();
    registerSceneEvents_16();
    registerSceneEvents_3();
    registerDurbyScenes();
}

}  // namespace mw
