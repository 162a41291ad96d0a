// The frame every actor event sheet shares, and the ids of the actor types the sheets name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/Names.h"
#include "engine/Registry.h"
#include "engine/Script.h"

namespace mw::actors {

// Actor types named by the sheets or by the scene sheets that rely on them: those the scene
// sheets name too, and the sheets' own.
namespace type {
using namespace mw::names::actorType;
constexpr int HudPiece15 = 15;
constexpr int HudPiece137 = 137;
constexpr int HudPiece147 = 147;
constexpr int HudPiece178 = 178;
constexpr int CameraTarget = 219;
constexpr int EnemyPlane = 388;
constexpr int HudPiece452 = 452;
constexpr int SoundButton = 506;
constexpr int HudPiece526 = 526;
constexpr int ShrinkingPiece = 537;
constexpr int MenuButton = 550;
constexpr int BoulderHazard = 720;
constexpr int KnockBackHazard = 725;
}  // namespace type

// "ActorEvents_<id>" and the registered "scripts.ActorEvents_<id>".
std::string sheetClass(int typeId);
std::string sheetFullName(int typeId);

// Base of every sheet: knows its type id for its class name, and reads its wrapper's switch.
class ActorSheet : public ActorScript {
public:
    ActorSheet(Engine* e, ActorPtr a, int typeId) : ActorScript(e, std::move(a)), typeId_(typeId) {}
    std::string className() const override { return sheetClass(typeId_); }
    void forwardMessage(const std::string&) override {}
    int typeId() const { return typeId_; }

protected:
    // Every listener body opens with this; a sheet without a wrapper counts as on.
    bool on() const { return !wrapper || wrapper->enabled; }
    // The collision filter: the other actor is of type `typeId` (else in a group of that
    // identity, which no group is); a type the game data lacks never matches.
    bool touches(const Collision& c, int typeId) const { return isOfType(c.otherActor, getActorType(typeId)); }
    void playSoundId(int id) { playSound(getSound(id)); }
    // Listeners on the sheet's own actor whose bodies run only while the sheet is on.
    void whenCreated(std::function<void()> body) {
        addWhenCreatedListener(actor, [this, body = std::move(body)] {
            if (on()) body();
        });
    }
    // The press on the actor (mouse state 3) and the release over it (state 5).
    void whenPressed(std::function<void()> body) { whenMouseState(3, std::move(body)); }
    void whenReleased(std::function<void()> body) { whenMouseState(5, std::move(body)); }
    // A contact with an actor of type `typeId`, as `touches` decides.
    void whenTouching(int typeId, std::function<void()> body) {
        addCollisionListener(actor, [this, typeId, body = std::move(body)](const Collision& c) {
            if (on() && touches(c, typeId)) body();
        });
    }
    // Switches with the given fades when the game data knows the scene; otherwise logs and
    // leaves the scene as it is.
    bool switchTo(int sceneId, double fadeOut, double fadeIn);

private:
    void whenMouseState(int state, std::function<void()> body) {
        addMouseOverActorListener(actor, [this, state, body = std::move(body)](int s) {
            if (on() && s == state) body();
        });
    }
    int typeId_;
};

// Registers a sheet class under "scripts.ActorEvents_<id>".
template <class T>
void registerSheet(int typeId) {
    Registry::instance().add(sheetFullName(typeId), [typeId](Engine* e, ActorPtr a) -> std::shared_ptr<Script> {
        return std::make_shared<T>(e, std::move(a), typeId);
    });
}

// One unit each; registerActorSheets() calls them in this order.
void registerArrowButtons();
void registerInterfaceButtons();
void registerShrinkingPiece();
void registerPlayerSheet();
void registerFlyingPieces();
void registerAnchoredPieces();
void registerEmptySheets();

}  // namespace mw::actors
