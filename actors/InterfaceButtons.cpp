// The map, menu and sound buttons: each acts on the press itself (mouse state 3).
#include "actors/ActorSheet.h"

namespace mw::actors {
namespace {

constexpr int kMapScene = 45;
constexpr int kStartMenuScene = 31;
constexpr int kMapClick = 436;
constexpr int kSoundButtonSound = 365;

class MapButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenPressed([this] {
            playSoundId(kMapClick);
            switchTo(kMapScene, 0, 0);
        });
    }
};

class MenuButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenCreated([this] { actor->anchorToScreen(); });
        whenPressed([this] { switchTo(kStartMenuScene, 0, 0); });
    }
};

class SoundButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        whenPressed([this] { playSoundId(kSoundButtonSound); });
    }
};

}  // namespace

void registerInterfaceButtons() {
    registerSheet<MapButtonSheet>(type::MapButton);
    registerSheet<MenuButtonSheet>(type::MenuButton);
    registerSheet<SoundButtonSheet>(type::SoundButton);
}

}  // namespace mw::actors
