// Every script class registers its factory under its full name; these gather them.
#pragma once

namespace mw {

void registerCatalogue();       // shell/: scripts.MyAssets
void registerBehaviours();      // behaviours/: the 24 behaviours
void registerActorSheets();     // actors/: ActorEvents_<id>
void registerOpeningScenes();   // scenes/opening/: SceneEvents_<id> of the front end and Durby
void registerCorvilleScenes();  // scenes/corville/: Corville, police and jail
void registerMansionScenes();   // scenes/mansion/: the map, travel and the mansion
void registerFinaleScenes();    // scenes/finale/: Bogs Creek, flight and the finale
void registerGame();            // all of the above, once

}  // namespace mw
