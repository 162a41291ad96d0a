// "Inside Bar scene": the bar. A drink moves the story from 10 to 14; as soon as the bar sees
// step 14 it holds the player and fades into the boss dream.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kDrinkCaption = 12;
constexpr int kDreamCaption = 3;
constexpr int kLeftArrow = 9;
constexpr int kRightArrow = 10;

class SceneEvents_40 : public SceneSheet {
public:
    explicit SceneEvents_40(Engine* e) : SceneSheet(e, corville::InsideBar) {}

    void init() override {
        onEnter(0, kPlayer, [this] {
            play(sound::Door);
            leaveByDoor(corville::Scene13);
            fadeIn(MainLoopChannel, 3);
            fadeOut(AmbienceChannel, 3);
        });
        releaseWalkingOnEveryRelease();
        onCreated(kPlayer, [this] {
            fadeOut(MainLoopChannel, 1);
            autosave();
        });
        // A drink is ordered at once but served (the story moved on) one or four seconds
        // later; a save in between would hold "drunk" 1 at step 10, and no drink could ever be
        // ordered again. Taps while a drink is on its way keep the save from before the order.
        onMousePress([this] {
            if (attrIs(attr::Drunk, 1) && stepIs(10)) return;
            autosave();
        });
        captionOnTapRegion(2, 13);
        captionOnTapRegion(5, 14);
        onTapActor(kRightArrow, [this] { simulateKeyPress(control::Right); });
        onReleaseOnActor(kRightArrow, [this] { simulateKeyRelease(control::Right); });
        onTapActor(kLeftArrow, [this] { simulateKeyPress(control::Left); });
        onReleaseOnActor(kLeftArrow, [this] { simulateKeyRelease(control::Left); });
        objectiveNotes({{7, 23}, {6, 21}, {5, 19}, {4, 17}, {2, 15}});
        onTapRegion(1, [this] {  // drink spot A
            if (!attrIs(attr::Drunk, 0)) return;
            freezePlayer(kPlayer);
            setNumber(attr::Drunk, 1);
            setAnimation(kPlayer, animation::RightIdle);
            moveActorY(kDrinkCaption, kCaptionY);
            after(4000, [this] {
                moveActorY(kDrinkCaption, kCaptionHiddenY);
                play(sound::Sting);
            });
            after(4000, [this] { raiseStoryStep(4); });
        });
        onTapRegion(4, [this] {  // drink spot B
            if (!attrIs(attr::Drunk, 0)) return;
            freezePlayer(kPlayer);
            setAnimation(kPlayer, animation::RightIdle);
            setNumber(attr::Drunk, 1);
            moveActorY(kDrinkCaption, kCaptionY);
            after(4000, [this] {
                play(sound::Sting);
                moveActorY(kDrinkCaption, kCaptionHiddenY);
            });
            after(1000, [this] { raiseStoryStep(4); });
        });
        onEveryStep([this] {  // the hand-over to the dream
            if (!stepIs(14)) return;
            setNumber(attr::Drunk, 1);
            freezePlayer(kPlayer);
            setAnimation(kPlayer, animation::RightIdle);
            moveActorY(kDreamCaption, kCaptionY);
            after(4000, [this] {
                goTo(corville::BossDream, {1, 1});
                fadeOut(AmbienceChannel, 4);
            });
        });
    }
};

}  // namespace

void registerSceneEvents_40() { registerScene<SceneEvents_40>(corville::InsideBar); }

}  // namespace mw::scenes
