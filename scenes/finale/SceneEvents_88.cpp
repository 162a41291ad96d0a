// "Skyscraper 2": the boss floor. A timed sequence of two full-screen pictures and a caption
// for two and a half minutes; from 148 s the exit stands in view and leads on. Never saves.
//
// The floor had no release of the walking controls on a mouse release: a finger that slid off
// an arrow left the player walking. The release is added after the floor's own listeners.
#include <cmath>

#include "scenes/finale/FinaleScenes.h"

namespace mw::scenes {
namespace {

using namespace finale;

constexpr int kPictureA = 9;
constexpr int kPictureB = 10;
constexpr int kExit = 12;
constexpr int kLastProp = 13;
constexpr double kCaptionLowY = 232;

enum Pic { Keep = 0, Show = 1, Hide = -1 };

struct SequenceStep {
    Pic a, b;
    double captionY;  // NaN: the caption stays
    double nextMs;    // 0: the last step
};

constexpr double kStay = NAN;

// times from the scene's start: 10, 17, 24, 31, 38, 45, 52, 66, 73, 87, 94, 101, 108,
// 122.1, 129.1, 143.2 and 150.2 s
const SequenceStep kSequence[] = {
    {Show, Keep, kCaptionLowY, 7000}, {Hide, Show, kCaptionY, 7000},    {Keep, Hide, kStay, 7000},
    {Keep, Show, kCaptionY, 7000},    {Show, Hide, kCaptionLowY, 7000}, {Hide, Keep, kCaptionY, 7000},
    {Keep, Show, kStay, 14000},       {Keep, Hide, kStay, 7000},        {Hide, Show, kCaptionY, 14000},
    {Keep, Hide, kCaptionY, 7000},    {Hide, Show, kCaptionY, 7000},    {Keep, Hide, kStay, 7000},
    {Keep, Show, kStay, 14100},       {Show, Hide, kCaptionLowY, 7000}, {Hide, Keep, kCaptionY, 14100},
    {Show, Keep, kCaptionLowY, 7000}, {Hide, Keep, kStay, 0},
};
constexpr size_t kSteps = sizeof(kSequence) / sizeof(kSequence[0]);

class SceneEvents_88 : public SceneSheet {
public:
    explicit SceneEvents_88(Engine* e) : SceneSheet(e, Skyscraper2) {}

    void init() override {
        willCreate({actorType::BossFloorCaption});
        onTapActor(2, [this] { simulateKeyPress(control::Left); });
        onReleaseOnActor(2, [this] { simulateKeyRelease(control::Left); });
        onTapActor(3, [this] { simulateKeyPress(control::Right); });
        after(3000, [this] { createActor(actorType::BossFloorCaption, 56, kCaptionY, Layer::Front); });
        after(10000, [this] { runStep(0); });
        after(148000, [this] {
            recycleActor(getLastCreatedActor());
            moveActorY(kExit, 235);
        });
        onTapActor(kExit, [this] {
            play(sound::Chime);
            goTo(BlackDeathScene);
            stop(16);
            fadeIn(MainLoopChannel, 2);
        });
        onReleaseOnActor(3, [this] { simulateKeyRelease(control::Right); });
        releaseWalkingOnEveryRelease();
    }

private:
    void picture(int actor, Pic p) {
        if (p == Show) moveActor(actor, 0, 0);
        if (p == Hide) moveActor(actor, -2000, 0);
    }

    void runStep(size_t i) {
        const SequenceStep& s = kSequence[i];
        picture(kPictureA, s.a);
        picture(kPictureB, s.b);
        if (!std::isnan(s.captionY)) {
            if (ActorPtr caption = getLastCreatedActor()) caption->setY(s.captionY);
        }
        if (i + 1 == kSteps) {
            recycle(kLastProp);
            return;
        }
        after(s.nextMs, [this, i] { runStep(i + 1); });
    }
};

}  // namespace

void registerSceneEvents_88() { registerScene<SceneEvents_88>(finale::Skyscraper2); }

}  // namespace mw::scenes
