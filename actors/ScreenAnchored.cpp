// Interface pieces that stay put on the screen while the scene scrolls, and the camera target.
#include "actors/ActorSheet.h"

namespace mw::actors {
namespace {

// Anchored again in every simulated step, which also keeps it in front of the pieces that
// anchored only once.
class AnchorEveryStep : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        addWhenUpdatedListener(nullptr, [this](double) {
            if (!on()) return;
            actor->anchorToScreen();
        });
    }
};

// Anchored once, when created; a piece whose sheet is off then scrolls with the scene for good.
class AnchorOnce : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenCreated([this] { actor->anchorToScreen(); });
    }
};

class CameraTargetSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenCreated([this] { cameraFollow(actor); });
    }
};

}  // namespace

void registerAnchoredPieces() {
    for (int id : {type::HudPiece526, type::HudPiece452, type::HudPiece15, type::HudPiece147, type::HudPiece137})
        registerSheet<AnchorEveryStep>(id);
    registerSheet<AnchorOnce>(type::HudPiece178);
    registerSheet<CameraTargetSheet>(type::CameraTarget);
}

}  // namespace mw::actors
