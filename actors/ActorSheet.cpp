/*
 * Builds the class and registry names of a sheet from its type id, and refuses a scene switch
 * whose target the game data lacks.
 */
#include "actors/ActorSheet.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace mw::actors {

std::string sheetClass(int typeId) { return "ActorEvents_" + std::to_string(typeId); }
// Type id 15 gives "scripts.ActorEvents_15".
std::string sheetFullName(int typeId) { return "scripts." + sheetClass(typeId); }

bool ActorSheet::switchTo(int sceneId, double fadeOut, double fadeIn) {
    if (!engine().data().scenes.count(sceneId)) {
        Log::line("Error in " + className() + ": no scene " + std::to_string(sceneId) + " in the game data");
        return false;
    }
    switchScene(sceneId, createFadeOut(fadeOut), createFadeIn(fadeIn));
    return true;
}

}  // namespace mw::actors
