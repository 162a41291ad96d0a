// "Scene 9": the street with the car. While the dog hunts, the car hides the player until the
// dog gives up; with the keys used on it, the car drives off to the Map, and from then on every
// tap on it opens the Map.
#include "scenes/corville/CorvilleScenes.h"

namespace mw::scenes {
namespace {

constexpr int kPlayer = kTownPlayer;
constexpr int kCar = 1;  // region
constexpr double kInTheCarX = 265;

class SceneEvents_33 : public SceneSheet {
public:
    explicit SceneEvents_33(Engine* e) : SceneSheet(e, scene::Scene9) {}

    void init() override {
        finishInterruptedFirstDrive();
        walkingExit(0, kPlayer, scene::Scene8, FromLeft::No);
        releaseWalkingOnEveryRelease();
        // The first drive writes the story step and "Got Map" at once but "can use car" only
        // 2 s later, with the switch: a save in between would let the car drive off (and move
        // the story on) a second time. Taps in those 2 s keep the save from before the drive.
        onMousePress([this] {
            if (attrIs(attr::GotMap, 1) && attrIs(attr::CanUseCar, 2)) return;
            autosave();
        });
        onTapRegion(kCar, [this] {
            if (attrIs(attr::IsDogThere, 1)) hide();
        });
        onCreated(kPlayer, [this] {
            placeAtEntry(kPlayer, kTownEntryX);
            autosave();
        });
        onEveryStep([this] { getActor(12)->push(-87, 0, 4); });
        objectiveNotes({{10, 23}, {9, 21}, {8, 19}, {7, 17}, {5, 15}});
        walkingExit(2, kPlayer, corville::Scene10, FromLeft::Yes);
        onTapRegion(kCar, [this] {
            if (stepIs(10)) showCaption(4);
            if (stepIs(14)) showCaption(4);
            if (attrIs(attr::CanUseCar, 1)) showCaption(28, 3000);
        });
        onTapRegion(kCar, [this] {
            if (attrIs(attr::CanUseCar, 2)) firstDrive();
            if (attrIs(attr::CanUseCar, 3)) {
                play(sound::MapClick);
                goTo(scene::Map);
            }
        });
        mapButton(16);
    }

private:
    // The first drive gives the map (and its button) at once, but "can use car" becomes 3 only
    // with the switch 2 s later; the Map button in between leaves first and drops that timer.
    // The map in hand with the car still at 2 is that drive cut short: it has happened (the
    // story moved on with it), so it is finished here, or the car would drive off for the
    // first time again and move the story on once more.
    void finishInterruptedFirstDrive() {
        if (attrIs(attr::GotMap, 1) && attrIs(attr::CanUseCar, 2)) setNumber(attr::CanUseCar, 3);
    }

    void hide() {
        play(corvilleSound::CarDoor);
        releaseWalking();
        moveActorX(kPlayer, kInTheCarX);
        freezePlayer(kPlayer);
        setNumber(attr::DogRun, 1);
        setNumber(attr::IsDogThere, 0);
        moveActorY(14, kCaptionY);
        setAnimation(kPlayer, "Animation 4");
        getActor(kPlayer)->setIgnoreGravity(true);
        after(4000, [this] { moveActorY(14, kCaptionHiddenY); });
        after(10000, [this] {  // the dog gives up
            simulateKeyRelease(control::DogRun);
            moveActorY(15, kCaptionY);
            fadeOut(DogChaseChannel, 2);
            after(4000, [this] {
                moveActorY(15, kCaptionHiddenY);
                after(2000, [this] {  // out of the car
                    play(corvilleSound::CarDoor);
                    getActor(kPlayer)->setIgnoreGravity(false);
                    setAnimation(kPlayer, animation::LeftIdle);
                    unfreezePlayer(kPlayer);
                });
            });
        });
    }

    void firstDrive() {
        parkOffStage(kPlayer, -2000);  // into the car
        play(corvilleSound::CarDoor);
        setFlag(attr::GotMap, true);
        moveRegion(kCar, -2000, 0);
        moveActorX(11, -2000);
        recycle(5);
        moveActorY(6, kCaptionY);
        recycle(21);
        recycle(22);
        raiseStoryStep(1);
        after(2000, [this] {
            play(sound::MapClick);
            setNumber(attr::CanUseCar, 3);
            // Driving off while hiding from the dog drops the hiding's timers with the street:
            // end the hunt here, or the chase would go on (its loop and the dog's control) for
            // the rest of the game.
            simulateKeyRelease(control::DogRun);
            fadeOut(DogChaseChannel, 2);
            goTo(scene::Map);
        });
    }
};

}  // namespace

void registerSceneEvents_33() { registerScene<SceneEvents_33>(scene::Scene9); }

}  // namespace mw::scenes
