// Every script class registers its factory under its full name; these gather them.
#pragma once

namespace mw {

void registerCatalogue();       // shell/: scripts.MyAssets
void registerBehaviours();      // behaviours/: the 24 behaviours
void registerActorSheets();     // actors/: ActorEvents_<id>
void registerOpeningScenes();   // scenes/opening/: SceneEvents_<id> of the front end and Durby
void registerGame();            // all of the above, once

}  // namespace mw
