// The walking player: the camera centres on him once when he comes into play, and three
// hazards end the scene when he touches them.
#include "actors/ActorSheet.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace mw::actors {
namespace {

using namespace mw::names;

// the player's own sounds (no other sheet plays them)
constexpr int kKnockSound = 728;
constexpr int kHurtSound = 729;
constexpr int kDogBiteSound = 636;

class PlayerSheet : public ActorSheet {
public:
    PlayerSheet(Engine* e, ActorPtr a, int typeId) : ActorSheet(e, std::move(a), typeId) {
        attribute("goleft", "_goleft", &goleft_, 0);
    }

    void init() override {
        whenCreated([this] { cameraFollow(actor); });
        whenTouching(type::KnockBackHazard, [this] { knockBack(); });
        whenTouching(type::ChasingDog, [this] {
            switchTo(scene::DogKilledYou, 0, 0);
            playSoundId(kDogBiteSound);
            playSoundId(kHurtSound);
            releaseWalking();
            fadeOutSoundOnChannel(DogChaseChannel, 2);
        });
        whenTouching(type::BoulderHazard, [this] {
            releaseWalking();
            switchTo(scene::BogsCreek1, 0, 5);
            setGameAttribute(attr::ComeFromLeft, Value(false));
            setGameAttribute(attr::Boulder, Value(0));
            playSoundId(kHurtSound);
        });
    }

private:
    void releaseWalking() {
        simulateKeyRelease(control::Left);
        simulateKeyRelease(control::Right);
    }

    // The knock-back takes the player out of play before it switches, so it only goes ahead
    // when the switch will happen: with no street to go to ("Come from left" unset) or while
    // a fade runs, the player stays and the contact is tried again in the next step.
    void knockBack() {
        Value cfl = getGameAttribute(attr::ComeFromLeft);
        int target = equalsLiteral(cfl, 0) ? scene::Scene12 : equalsLiteral(cfl, 1) ? scene::Scene11 : -1;
        if (target < 0 || !engine().data().scenes.count(target) || engine().transitionRunning()) {
            if (!heldLogged_)
                Log::line("ActorEvents_0: knock-back held, the player stays (" +
                          std::string(target < 0 ? "\"Come from left\" is not set" : "the switch cannot happen") + ")");
            heldLogged_ = true;
            return;
        }
        recycleActor(actor);
        releaseWalking();
        playSoundId(kKnockSound);
        playSoundId(kHurtSound);
        switchScene(target, createFadeOut(0), createFadeIn(5));
        if (target == scene::Scene11) setGameAttribute(attr::ComeFromLeft, Value(true));
    }

    double goleft_ = 0;
    bool heldLogged_ = false;
};

}  // namespace

void registerPlayerSheet() { registerSheet<PlayerSheet>(type::Player); }

}  // namespace mw::actors
