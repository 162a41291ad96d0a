// A piece that shrinks to nothing over its first second and then stays, invisible.
#include "actors/ActorSheet.h"

namespace mw::actors {
namespace {

class ShrinkingPieceSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenCreated([this] { actor->growTo(0, 0, 1.0, Linear::easeNone); });
    }
};

}  // namespace

void registerShrinkingPiece() { registerSheet<ShrinkingPieceSheet>(type::ShrinkingPiece); }

}  // namespace mw::actors
