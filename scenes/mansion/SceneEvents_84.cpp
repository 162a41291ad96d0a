// "Mansion Clock": the clock close-up. With the guard's gun the clock is shot and the diary
// can be read; the first return from the diary keeps the player here for the way back in.
#include "scenes/mansion/MansionScenes.h"

namespace mw::scenes {
namespace {

constexpr int kClock = 1;
constexpr int kBack = 3;
constexpr int kStep25Caption = 5;  // created with every entry into the scene
constexpr int kDiaryShut = 7;

class SceneEvents_84 : public SceneSheet {
public:
    explicit SceneEvents_84(Engine* e) : SceneSheet(e, mansion::MansionClock) {}

    void init() override {
        onTapActor(kClock, [this] {
            if (!attrIs(attr::ShootClock, 1)) return;
            play(sound::Chime);
            play(mansionSound::ClockShot);
            setAnimation(kClock, "Animation 1");
            raiseStoryStep(1);
            setNumber(attr::ShootClock, 2);
            setNumber(attr::CanReadDiary, 1);
        });
        onEveryStep([this] {
            if (attrIs(attr::ShootClock, 2)) recycle(kClock);
        });
        autosaveOnEveryTap();
        onTapRegion(0, [this] {
            if (attrIs(attr::CanReadDiary, 1)) {
                goTo(mansion::DiaryInside);
                setNumber(attr::Safehouse, 1);
            }
            if (attrIs(attr::CanReadDiary, 0)) showCaption(kDiaryShut);
        });
        onCreated(kStep25Caption, [this] {
            fadeOut(MainLoopChannel, kRoomFadeSeconds);
            if (!stepIs(25)) return;
            recycle(kBack);
            moveActorY(kStep25Caption, kCaptionY);
            raiseStoryStep(1);
            after(kCaptionMs, [this] { moveActorY(kStep25Caption, kCaptionHiddenY); });
        });
        backTo(kBack, mansion::Mansion4);
        objectiveNotes({{4, 23}});
    }
};

}  // namespace

void registerSceneEvents_84() { registerScene<SceneEvents_84>(mansion::MansionClock); }

}  // namespace mw::scenes
