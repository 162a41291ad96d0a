/*
 * Runs the registration function of each sheet group in turn, filling the shared registry with
 * factories keyed by sheet name.
 */
#include "actors/ActorSheet.h"
#include "common/Registration.h"

namespace mw {

void registerActorSheets() {
    actors::registerArrowButtons();
    actors::registerInterfaceButtons();
    actors::registerShrinkingPiece();
    actors::registerPlayerSheet();
    actors::registerFlyingPieces();
    actors::registerAnchoredPieces();
    actors::registerEmptySheets();
}

}  // namespace mw
