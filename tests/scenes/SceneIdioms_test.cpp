// The scene idioms on the small fixture game: a probe sheet whose init each test writes.
//   fixture room (1): player 0 at (100, 200) walking on "left"/"right", pictures 1 at
//   (300, 240) and 2 at (190, 20), regions 0 (west edge), 1 (east edge), 2 (rug); a
//   persistent "Score Manager". Street (2): music on channel 6. Scene 4 has no layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "scenes/SceneIdioms.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

using namespace mw::scenes;

// Checks SceneSheet's helpers by running them in a live engine and looking at what they leave
// behind: actor positions, game attributes, the save slot, channels and the current scene. The
// probe republishes those helpers under public access, so a test can call them from its init
// lambda or later through a pointer that lambda captured. IdiomsTest::start installs the probe in
// the fixture's scenes, and the tests then advance simulated time with ms() or tap before they
// look. Because init runs on each load of such a scene, a captured pointer moves on to the newest
// sheet after a switch.
class Probe : public SceneSheet {
public:
    using Init = std::function<void(Probe&)>;
    // The scene id comes from the engine at construction, so one registered class serves whichever
    // scene is being loaded.
    Probe(Engine* e, Init init) : SceneSheet(e, e->currentSceneId()), init_(std::move(init)) {}
    void init() override {
        // Calling an empty std::function throws, so a probe given no init does nothing here.
        if (init_) init_(*this);
    }
    using SceneSheet::after;
    using SceneSheet::arrowHandlers;
    using SceneSheet::autosaveOnEveryTap;
    using SceneSheet::captionOnce;
    using SceneSheet::doorPlacement;
    using SceneSheet::entryPlacement;
    using SceneSheet::goTo;
    using SceneSheet::goToWhenFree;
    using SceneSheet::itemIndicator;
    using SceneSheet::loadLastSave;
    using SceneSheet::mapButton;
    using SceneSheet::objectiveNotes;
    using SceneSheet::onEveryStep;
    using SceneSheet::placeAtDoor;
    using SceneSheet::releaseWalkingOnEveryRelease;
    using SceneSheet::requestSavedScene;
    using SceneSheet::showCaption;
    using SceneSheet::showCaptionAt;
    using SceneSheet::stopAndFreeze;
    using SceneSheet::stopAfter;
    using SceneSheet::storyStep;
    using SceneSheet::unfreezePlayer;
    using SceneSheet::walkingExit;

private:
    // Lambdas that capture by reference are kept here and run again on later scene loads, so the
    // locals they name must outlive the engine's last switch.
    Init init_;
};

class IdiomsTest : public EngineTest {
protected:
    void SetUp() override {
        registerGame();
        EngineTest::SetUp();
    }
    // Builds a new engine whose scenes 1, 2 and 4 run the probe, then enters `scene`. Tests that
    // call this in a loop reset engine_ first; plain assignment would construct the new engine
    // while the old one still held the same platform.
    Engine& start(int scene, Probe::Init init, const AttrMap& attrs = {}) {
        const std::string name = registerSheetClass<Probe>("scripts.IdiomProbe", std::move(init));
        GameData d = loadGameData(MW_FIXTURE_DIR);
        for (int id : {1, 2, 4}) d.scenes[id].events = name;
        engine_ = std::make_unique<Engine>(std::move(d), platform_.get());
        engine_->startUp(nullptr);
        // Must come before startAt: helpers such as entryPlacement read the attributes while the
        // scene loads, and tests check the result without running a frame.
        engine_->setInitialAttributes(attrs);
        engine_->startAt(scene);
        return *engine_;
    }
    ActorPtr actor(int n) { return engine_->getActor(n); }
    Value attr(const std::string& n) { return engine_->getGameAttribute(n); }
};

TEST_F(IdiomsTest, AutosaveOnTapStoresTheSceneNameAndEveryAttribute) {
    start(1, [](Probe& p) { p.autosaveOnEveryTap(); }, {{"got key", Value(1)}});
    // Loading the scene saves nothing by itself, so the slot found below can only come from the
    // tap.
    EXPECT_FALSE(engine_->saves().read(SaveSlot));
    tapAt(460, 300);  // where nothing reacts
    auto slot = engine_->saves().read(SaveSlot);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->at("where am i"), Value("Fixture Room"));
    EXPECT_EQ(slot->at("got key"), Value(1));
}

TEST_F(IdiomsTest, ADisabledSheetDoesNotSave) {
    std::shared_ptr<Behavior> w;
    // The lambda copies the sheet's wrapper out, since the test needs it to switch the sheet off
    // after init has registered the tap listener.
    start(1, [&](Probe& p) {
        p.autosaveOnEveryTap();
        w = p.wrapper;
    });
    ASSERT_TRUE(w);
    w->enabled = false;
    tapAt(460, 300);
    EXPECT_FALSE(engine_->saves().read(SaveSlot));
    // The scene name is written as part of the autosave, so a disabled sheet must leave this
    // attribute alone too.
    EXPECT_NE(attr("where am i"), Value("Fixture Room"));
}

// What the listener that asked for a switch wrote belongs to the scene it leads to: taps while
// the scene fades out, or while its request waits for a fade-in to end, keep the save before.
TEST_F(IdiomsTest, ASceneOnItsWayOutSavesNothing) {
    Probe* probe = nullptr;
    // Runs again when scene 2 loads, so the goToWhenFree call further down reaches the sheet of
    // scene 2 and not the one left behind.
    start(1, [&](Probe& p) {
        probe = &p;
        p.autosaveOnEveryTap();
    });
    tapAt(460, 300);
    ASSERT_TRUE(probe->goTo(2, {1, 1}));
    // Serves as a marker: it is set after the first save, so finding it in the slot proves that a
    // later tap saved.
    engine_->setGameAttribute("got key", Value(1));
    tapAt(460, 300);
    EXPECT_EQ(engine_->currentSceneId(), 1);
    auto slot = engine_->saves().read(SaveSlot);
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->count("got key")) << "saved during the fade-out";

    ms(1000);
    ASSERT_EQ(engine_->currentSceneId(), 2);
    ASSERT_TRUE(engine_->transitionRunning());  // its 1 s fade-in
    probe->goToWhenFree(1);                    // ignored until the fade-in ends
    tapAt(460, 300);
    EXPECT_FALSE(engine_->saves().read(SaveSlot)->count("got key")) << "saved while the switch waited";
    // Outlasts what is left of the 1 s fade-in, after which the waiting request takes the game
    // back to scene 1.
    ms(1100);
    EXPECT_EQ(engine_->currentSceneId(), 1);
    tapAt(460, 300);
    EXPECT_TRUE(engine_->saves().read(SaveSlot)->count("got key")) << "the next scene saves again";
}

TEST_F(IdiomsTest, ReturnToTheLastSaveGoesWhereTheSaveNamesOrNowhere) {
    struct Case {
        Value whereAmI;
        int expected;  // scene after the request
    };
    // Only the exact scene name leads anywhere: a different letter case, an unknown name, a number
    // and an unset attribute all leave the game in scene 1 with a log line.
    for (const Case& c : {Case{Value("Fixture Street"), 2}, Case{Value("Fixture street"), 1},
                          Case{Value("Nowhere"), 1}, Case{Value(3), 1}, Case{Value(), 1}}) {
        Probe* probe = nullptr;
        start(1, [&](Probe& p) { probe = &p; });
        if (!c.whereAmI.isNone()) engine_->setGameAttribute("where am i", c.whereAmI);
        engine_->saveGame(SaveSlot, {});
        engine_->setGameAttribute("where am i", Value("Fixture Menu"));  // loaded over
        bool inCallback = false;
        probe->loadLastSave([&] {
            inCallback = true;
            probe->requestSavedScene(kCut);
        });
        // No frame has run since the call, so this also holds loadLastSave to running its callback
        // before it returns.
        EXPECT_TRUE(inCallback);
        ms(30);
        EXPECT_EQ(engine_->currentSceneId(), c.expected) << c.whereAmI.text();
        if (c.expected == 1) {
            EXPECT_TRUE(Log::contains("names no scene")) << c.whereAmI.text();
        }
        // The log and the save folder outlast the engine; without clearing them, a "names no
        // scene" line from one case would satisfy the check in the next.
        engine_.reset();
        Log::clear();
        std::filesystem::remove_all(dir_);
    }
}

TEST_F(IdiomsTest, WalkingExitSwitchesForThePlayerAloneAndWritesComeFromLeft) {
    struct Case {
        FromLeft fromLeft;
        bool writeFirst;
        Value expected;
    };
    for (const Case& c : {Case{FromLeft::Yes, false, Value(true)}, Case{FromLeft::No, false, Value(false)},
                          Case{FromLeft::Yes, true, Value(true)}, Case{FromLeft::Untouched, false, Value(false)}}) {
        start(1, [&](Probe& p) { p.walkingExit(1, 0, 2, c.fromLeft, c.writeFirst); });
        actor(1)->setX(450);  // another actor walks in: nothing
        ms(30);
        EXPECT_EQ(engine_->currentSceneId(), 1);
        // The same x that did nothing for actor 1. The switch is complete within 30 ms, so this
        // exit leaves no time for a fade.
        actor(0)->setX(450);
        ms(30);
        EXPECT_EQ(engine_->currentSceneId(), 2);
        // The kind is checked apart from the value because the flag has to be stored as a bool,
        // not as a number 1 or 0.
        EXPECT_EQ(attr("Come from left").kind(), ValueKind::Bool);
        EXPECT_EQ(attr("Come from left"), c.expected);
        engine_.reset();
    }
}

TEST_F(IdiomsTest, EntryPlacementMovesOnlyInXAndOnlyWhenComeFromLeftIsOne) {
    struct Case {
        Value flag;
        double x;
    };
    // The flag must equal one, not merely be non-zero: true and 1 move the player to x 50, while 2
    // leaves it at the layout's 100.
    for (const Case& c : {Case{Value(true), 50}, Case{Value(1), 50}, Case{Value(false), 100}, Case{Value(2), 100}}) {
        AttrMap a{{"Come from left", c.flag}};
        start(1, [](Probe& p) { p.entryPlacement(0, 50); }, a);
        EXPECT_DOUBLE_EQ(actor(0)->getX(), c.x) << c.flag.text();
        EXPECT_DOUBLE_EQ(actor(0)->getY(), 200);
        EXPECT_EQ(attr("Come from left"), c.flag);  // never cleared
        engine_.reset();
    }
}

TEST_F(IdiomsTest, DoorPlacementMovesToTheDoorAndClearsTheFlagAtOnceOrLater) {
    start(1, [](Probe& p) { p.doorPlacement(0, 206); }, {{"Exit building", Value(true)}});
    EXPECT_DOUBLE_EQ(actor(0)->getX(), 206);
    EXPECT_EQ(attr("Exit building"), Value(false));
    engine_.reset();

    // The third argument delays only the clearing of the flag: it is still true right after
    // loading and false at 120 ms, once the 100 ms have passed.
    start(1, [](Probe& p) { p.doorPlacement(0, 206, 100); }, {{"Exit building", Value(true)}});
    EXPECT_EQ(attr("Exit building"), Value(true));  // a creation save would still store true
    ms(120);
    EXPECT_EQ(attr("Exit building"), Value(false));
    engine_.reset();

    start(1, [](Probe& p) { p.doorPlacement(0, 206); }, {{"Exit building", Value(false)}});
    EXPECT_DOUBLE_EQ(actor(0)->getX(), 100);
}

TEST_F(IdiomsTest, CaptionShowsForItsTimeAndASecondShowingDoesNotExtendIt) {
    Probe* probe = nullptr;
    start(1, [&](Probe& p) { probe = &p; });
    probe->showCaption(2);
    EXPECT_DOUBLE_EQ(actor(2)->getY(), 9);
    EXPECT_DOUBLE_EQ(actor(2)->getX(), 190);
    // The first showing starts at 0 and the second at 2000. At 4100 the caption is already hidden,
    // so the second call did not push back the first timer.
    ms(2000);
    probe->showCaption(2);
    ms(2100);
    EXPECT_DOUBLE_EQ(actor(2)->getY(), -243);  // the first timer hid it
    ms(2000);                                   // past the second one
    // Starts at about 6100, when both earlier timers have run out; a leftover one could hide this
    // caption before its own 3000 ms are over.
    probe->showCaptionAt(2, 56, 9, 3000);
    EXPECT_DOUBLE_EQ(actor(2)->getX(), 56);
    ms(2900);
    EXPECT_DOUBLE_EQ(actor(2)->getY(), 9);
    ms(200);
    EXPECT_DOUBLE_EQ(actor(2)->getY(), -243);
}

TEST_F(IdiomsTest, OnceOnlyCaptionNeedsItsNotYetValueAndMarksItWhenShown) {
    struct Case {
        Value flag;
        bool shows;
    };
    // An unset attribute does not count as 0, so a caption whose flag was never given a starting
    // value is not shown.
    for (const Case& c : {Case{Value(0), true}, Case{Value(1), false}, Case{Value(), false}}) {
        AttrMap a;
        if (!c.flag.isNone()) a["so quiet"] = c.flag;
        Probe* probe = nullptr;
        start(1, [&](Probe& p) { probe = &p; }, a);
        EXPECT_EQ(probe->captionOnce("so quiet", 2, 3000), c.shows);
        EXPECT_DOUBLE_EQ(actor(2)->getY(), c.shows ? 9 : 20);
        if (c.shows) {
            EXPECT_EQ(attr("so quiet"), Value(1));
            ms(3010);
            EXPECT_DOUBLE_EQ(actor(2)->getY(), -243);
        }
        engine_.reset();
    }
}

TEST_F(IdiomsTest, ObjectiveNoteStandsAtTheCornerAtItsStepOnly) {
    // Each pair is an actor and its story step. With the score at 7, actor 2 moves to the corner
    // and actor 1, meant for step 4, keeps its layout place.
    start(1, [](Probe& p) { p.objectiveNotes({{1, 4}, {2, 7}}); }, {{"INTERNALGLOBALSCORE", Value(7.0)}});
    ms(20);
    EXPECT_DOUBLE_EQ(actor(2)->getX(), 12);
    EXPECT_DOUBLE_EQ(actor(2)->getY(), 9);
    EXPECT_NEAR(actor(1)->getX(), 300, 0.01);
}

TEST_F(IdiomsTest, StoryStepWithoutScoreManagerIsAnErrorLoggedOncePerSceneByTheNotes) {
    Probe* probe = nullptr;
    // Scene 4 has no actors, hence no "Score Manager" to read the step from. The notes log this
    // once over 100 ms of frames, while a direct storyStep call throws.
    start(4, [&](Probe& p) {
        probe = &p;
        p.objectiveNotes({{1, 0}});
    });
    ms(100);
    int lines = 0;
    for (const auto& l : Log::lines()) lines += l.find("story step") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_THROW(probe->storyStep(), ScriptError);
}

TEST_F(IdiomsTest, IndicatorAndMapButtonShowWhileTheirAttributeIsOne) {
    struct Case {
        Value value;
        bool shown;
    };
    // "got key" is unset in the fixture game; "Got Map" starts true there, so it is given
    for (const Case& c : {Case{Value(1), true}, Case{Value(true), true}, Case{Value(0), false}, Case{Value(), false}}) {
        // An explicit false stands in for the unset case, which would otherwise keep the fixture's
        // true and show the button.
        AttrMap a{{"Got Map", c.value.isNone() ? Value(false) : c.value}};
        if (!c.value.isNone()) a["got key"] = c.value;
        start(1, [](Probe& p) {
            p.itemIndicator(1, "got key");
            p.mapButton(2);
        }, a);
        ms(20);
        EXPECT_NEAR(actor(1)->getX(), c.shown ? 12 : 300, 0.01) << c.value.text();
        EXPECT_NEAR(actor(1)->getY(), c.shown ? 9 : 240, 0.01) << c.value.text();
        EXPECT_DOUBLE_EQ(actor(2)->getX(), c.shown ? 202 : 190);
        EXPECT_DOUBLE_EQ(actor(2)->getY(), c.shown ? -15 : 20);
        engine_.reset();
    }
}

TEST_F(IdiomsTest, EveryMouseReleaseLetsGoOfBothControls) {
    start(1, [](Probe& p) { p.releaseWalkingOnEveryRelease(); });
    engine_->input().simulateKeyPress("left");
    engine_->input().simulateKeyPress("right");
    ms(20);
    // The tap lands on empty ground and the keys were pressed without the pointer, so the release
    // must act wherever it happens and whoever pressed the controls.
    tapAt(460, 300);
    EXPECT_FALSE(engine_->input().isKeyDown("left"));
    EXPECT_FALSE(engine_->input().isKeyDown("right"));
}

TEST_F(IdiomsTest, SheetArrowsPressOnTheirPressAndReleaseOnTheirRelease) {
    start(1, [](Probe& p) { p.arrowHandlers(1, 2); });
    // Inside actor 1, whose corner is at (300, 240); it is the first argument of arrowHandlers and
    // stands for "left".
    engine_->input().pointerMove(310, 250);
    ms(10);
    engine_->input().pointerDown(310, 250);
    ms(10);
    EXPECT_TRUE(engine_->input().isKeyDown("left"));
    engine_->input().pointerUp(310, 250);
    ms(10);
    EXPECT_FALSE(engine_->input().isKeyDown("left"));
}

TEST_F(IdiomsTest, AFrozenPlayerStandsStillUntilUnfrozen) {
    Probe* probe = nullptr;
    start(1, [&](Probe& p) { probe = &p; });
    engine_->input().simulateKeyPress("right");
    ms(300);
    const double walked = actor(0)->getX();
    EXPECT_GT(walked, 100);
    probe->stopAndFreeze(0);
    EXPECT_FALSE(engine_->input().isKeyDown("right"));
    // The idle animation faces left even though the player was walking right.
    EXPECT_EQ(actor(0)->getAnimation(), "Left Idle");
    ms(300);
    EXPECT_NEAR(actor(0)->getX(), walked, 0.5);
    engine_->input().simulateKeyPress("right");
    ms(300);
    EXPECT_NEAR(actor(0)->getX(), walked, 0.5);  // the controls do nothing while frozen
    // The "right" pressed during the freeze is still held, so the player walks on without a new
    // press.
    probe->unfreezePlayer(0);
    ms(300);
    EXPECT_GT(actor(0)->getX(), walked + 10);
}

TEST_F(IdiomsTest, ARequestIgnoredDuringAFadeIsMadeAgainWhenTheFadeEnds) {
    Probe* probe = nullptr;
    start(2, [&](Probe& p) { probe = &p; });
    engine_->switchScene(1, createFadeOut(0), createFadeIn(1));
    ms(30);  // the sheet of scene 1 is the probe from here on
    ASSERT_EQ(engine_->currentSceneId(), 1);
    ASSERT_TRUE(engine_->transitionRunning());
    EXPECT_FALSE(probe->goTo(2));  // ignored
    engine_->setGameAttribute("where am i", Value("Fixture Street"));
    // Unlike goTo, which returns false and drops the request, this call with true as its second
    // argument accepts it and keeps it until the fade-in ends. About 530 ms in, the scene is still
    // 1; by 1130 ms the 1 s fade is over and scene 2 has been reached.
    EXPECT_TRUE(probe->requestSavedScene(kCut, true));
    ms(500);
    EXPECT_EQ(engine_->currentSceneId(), 1);
    ms(600);
    EXPECT_EQ(engine_->currentSceneId(), 2);
}

TEST_F(IdiomsTest, AStopTimerStopsItsChannelLater) {
    Probe* probe = nullptr;
    start(2, [&](Probe& p) { probe = &p; });  // music loops on channel 6
    ms(20);
    ASSERT_TRUE(engine_->channels().channel(6).sound);
    // Returns at once and leaves the stop to a timer, so the channel is checked only after 120 ms,
    // past the 100 ms asked for.
    probe->stopAfter(6, 100);
    ms(120);
    EXPECT_FALSE(engine_->channels().channel(6).sound);
}

}  // namespace
}  // namespace mw::test
