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
        addMouseOverActorListener(actor, [this](int state) {
            if (!on() || state != 3) return;
            playSoundId(kMapClick);
            switchTo(kMapScene, 0, 0);
        });
    }
};

class MenuButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        addWhenCreatedListener(actor, [this] {
            if (!on()) return;
            actor->anchorToScreen();
        });
        addMouseOverActorListener(actor, [this](int state) {
            if (!on() || state != 3) return;
            switchTo(kStartMenuScene, 0, 0);
        });
    }
};

class SoundButtonSheet : public ActorSheet {
public:
    using ActorSheet::ActorSheet;
    void init() override {
        addMouseOverActorListener(actor, [this](int state) {
            if (!on() || state != 3) return;
            playSoundId(kSoundButtonSound);
        });
    }
};

}  // namespace

void registerInterfaceButtons() {
    registerSheet<MapButtonSheet>(type::MapButton);
    registerSheet<MenuButtonSheet>(type::MenuButton);
    registerSheet<SoundButtonSheet>(type::SoundButton);
}

}  // namespace mw::actors
