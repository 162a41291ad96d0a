// "Scene 5": a long Durby street. The head-spin cut-in into the first flight, a picture at
// story step 4, and the stray dog that sounds whenever it reaches its spot.
#include "scenes/opening/DurbyIdioms.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kStreetPlayer;
constexpr int kPicture = 42;
constexpr int kDog = 50;

class SceneEvents_23 : public DurbyStreet {
public:
    explicit SceneEvents_23(Engine* e) : DurbyStreet(e, scene::Scene5) {}

    void init() override {
        releaseWalkingOnEveryRelease();
        mapButton(54);
        autosaveOnEveryTap();
        onEnter(4, kDog, [this] { play(sound::Cue); });
        objectiveNotes({{52, 23}, {51, 21}, {49, 19}, {48, 17}, {46, 15}});
        // any walking player starts it, not only this street's
        onEnterBy(3, [this](ActorPtr who) {
            if (!isPlayer(who)) return;
            if (attrIs(attr::HeadSpin, 0)) headSpinCutIn();
        });
        objectiveNotes({{45, 9}, {44, 8}, {43, 7}});
        onCreated(kPlayer, [this] {
            setAnimation(kPlayer, animation::LeftIdle);
            autosave();
        });
        pictureAtStep(kPicture, 4, 20);
        walkingExit(1, kPlayer, scene::Scene4, FromLeft::Yes);
        walkingExit(2, kPlayer, scene::Scene6, FromLeft::No);
        entryPlacement(kPlayer, kStreetEntryX);
    }

private:
    bool isPlayer(const ActorPtr& who) const {
        auto playerType = getActorType(actorType::Player);
        return who && playerType && isOfType(who, playerType);
    }

    void headSpinCutIn() {
        cutInSting();
        stopAndFreeze(kPlayer);
        moveActorY(47, kCaptionY);
        after(4000, [this] {
            endCutIn(scene::FlyPlaneText, 2);
            setNumber(attr::HeadSpin, 1);
        });
    }
};

}  // namespace

void registerSceneEvents_23() { registerScene<SceneEvents_23>(scene::Scene5); }

}  // namespace mw::scenes
