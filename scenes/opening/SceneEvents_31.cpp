// "Start Menu": the title menu. New Game opens a confirm panel whose yes resets the game and
// starts the opening chain; Continue reloads the save and returns to the scene it was made in.
//
// Two choices may not both go ahead: once yes or a Continue with a usable save has started
// its work, the other is inert (the tasks run 100 ms later, and a load mixed into a reset
// would be saved by the next autosave). A request the engine ignores because a transition
// still runs (the fade-in after the end credits) is made again once the transition is over,
// so the menu is never left with its buttons gone and no way on.
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "scenes/SceneIdioms.h"
#include "scenes/opening/OpeningScenes.h"

namespace mw::scenes {
namespace {

// layout numbers
constexpr int kNewGameButton = 38;
constexpr int kContinueButton = 39;
constexpr int kConfirmPanel = 40;
constexpr int kSign = 41;
constexpr int kYes = 3;
constexpr int kNo = 4;

constexpr int kFirstGameAtlas = 3, kLastGameAtlas = 15;

// New Game's writes, in order; "Saved" comes last, after the click.
const std::vector<std::pair<const char*, Value>>& resetWrites() {
    static const std::vector<std::pair<const char*, Value>> w = {
        {attr::AtticLightOn, Value(false)}, {attr::Boulder, Value(0)},        {attr::BackMapDelete, Value(0)},
        {attr::CanReadDiary, Value(0)},     {attr::CanSearchBody, Value(0)},  {attr::CanUseCar, Value(0)},
        {attr::Corville, Value(0)},         {attr::CrowGoneLower, Value(0)},  {attr::CrowGone, Value(0)},
        {attr::DogRun, Value(0)},           {attr::Drunk, Value(0)},          {attr::FlyPlane, Value(0)},
        {attr::ExitBuilding, Value(false)}, {attr::ComeFromLeft, Value(false)}, {attr::GotMap, Value(false)},
        {attr::AtticLightOn, Value(false)}, {attr::GotKey, Value(0)},         {attr::GotLicense, Value(0)},
        {attr::Telescope, Value(0)},        {attr::PrisonKey, Value(0)},      {attr::Safehouse, Value(0)},
        {attr::WhereAmINumber, Value(0)},   {attr::WhereILiveText, Value(0)}, {attr::Hangover, Value(0)},
        {attr::ShootClock, Value(0)},       {attr::Walk, Value(0)},           {attr::Wolf, Value(0)},
        {attr::SoQuiet, Value(0)},          {attr::Suitcase, Value(0)},       {attr::Potrait, Value(0)},
        {attr::HeadSpin, Value(0)},         {attr::Safehouse, Value(0)},      {attr::InJail, Value(0)},
        {attr::IsDogThere, Value(0)},       {attr::OtherManThere, Value(0)},  {attr::MansionLocked, Value(0)},
        {attr::MotherDream, Value(0)},      {attr::OfficeWindow, Value(0)},
    };
    return w;
}

class SceneEvents_31 : public SceneSheet {
public:
    explicit SceneEvents_31(Engine* e) : SceneSheet(e, scene::StartMenu) {
        attribute("Leftside", "_Leftside", &leftside_, 0.0);
        attribute("Grabbed", "_Grabbed", &grabbed_, false);
        attribute("Location", "_Location", &location_, AttrKind::Any);
    }

    void init() override {
        onTapActor(kNewGameButton, [this] {
            play(sound::MenuClick);
            moveActorY(kConfirmPanel, 49);
            moveRegion(kYes, 140, 111);
            moveRegion(kNo, 251, 113);
        });
        onTapActor(kContinueButton, [this] {
            if (working_) return;
            play(sound::MenuClick);
            loadLastSave([this] {
                if (!attrIs(attr::Saved, 1)) return;
                if (!savedScene()) {
                    Log::line("Continue: the save names no scene (" + getGameAttribute(attr::WhereAmI).text() +
                              "); the menu stays");
                    return;
                }
                working_ = true;
                moveActorY(kSign, 256);
                runLater(100, [this] { continueTask(); });
            });
        });
        onTapRegion(kYes, [this] {
            if (working_) return;
            working_ = true;
            moveActorY(kSign, 256);
            runLater(100, [this] { newGameTask(); });
        });
        onTapRegion(kNo, [this] {
            play(sound::MenuClick);
            disableRegion(kYes);
            disableRegion(kNo);
            moveActorY(kConfirmPanel, -1000);
        });
    }

private:
    void queueGameAtlases() {
        for (int id = kFirstGameAtlas; id <= kLastGameAtlas; ++id) loadAtlas(id);
    }

    void newGameTask() {
        setStoryStep(0);
        queueGameAtlases();
        for (const auto& [name, value] : resetWrites()) setGameAttribute(name, value);
        play(sound::MenuClick);
        setNumber(attr::Saved, 0);
        releaseWalking();
        recycle(kConfirmPanel);
        recycle(kContinueButton);
        recycle(kNewGameButton);
        fadeOut(MainLoopChannel, 2);
        fadeOut(TitleMusicChannel, 2);
        disableRegion(kYes);
        disableRegion(kNo);
        stopAllSounds();
        goToWhenFree(scene::StartNewGameStatic, kCut);
    }

    void continueTask() {
        queueGameAtlases();
        recycle(kNewGameButton);
        recycle(kContinueButton);
        releaseWalking();
        fadeOut(TitleMusicChannel, 2);
        stopAfter(TitleMusicChannel, 2000);
        loopOn(sound::MainLoop, MainLoopChannel);
        requestSavedScene(kContinueFades, /*untilTaken=*/true);
    }

    double leftside_ = 0;
    bool grabbed_ = false;
    Value location_;
    bool working_ = false;  // yes or Continue has gone ahead
};

}  // namespace

void registerSceneEvents_31() { registerScene<SceneEvents_31>(scene::StartMenu); }

}  // namespace mw::scenes
