// The map, menu and sound buttons: each acts on the press itself (mouse state 3).
#include "actors/ActorSheet.h"

namespace mw::actors {
namespace {

using namespace mw::names;

class MapButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenPressed([this] {
            playSoundId(sound::MapClick);
            // The result is dropped: if the game data has no map scene, switchTo logs it, the
            // click has already been asked for and the scene stays.
            switchTo(scene::Map, 0, 0);
        });
    }
};

class MenuButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        // Anchoring runs once, on creation, and passes through on(): switching the sheet on later
        // does not anchor the button.
        whenCreated([this] { actor->anchorToScreen(); });
        whenPressed([this] { switchTo(scene::StartMenu, 0, 0); });
    }
};

class SoundButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        // The chime is a press's whole effect.
        whenPressed([this] { playSoundId(sound::Chime); });
    }
};

}  // namespace

void registerInterfaceButtons() {
    registerSheet<MapButtonSheet>(type::MapButton);
    registerSheet<MenuButtonSheet>(type::MenuButton);
    registerSheet<SoundButtonSheet>(type::SoundButton);
}

}  // namespace mw::actors
