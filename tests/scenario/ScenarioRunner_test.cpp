/*
 * Runs scenario scripts against real game sessions and checks exit codes, printed lines and the
 * engine's state afterwards. Most tests use a small game built in code, whose scene 1 runs a probe
 * script that turns taps, keys and presses into attributes, sounds and saves that the scripts can
 * then expect. Its scripts must be registered by name before a scene that uses them loads. One
 * runner serves all runs of a test, so each run starts a new game while the save folder carries
 * over. The last tests play script files on the fixture data.
 */
#include "scenario/ScenarioRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "common/Registration.h"
#include "engine/Registry.h"
#include "engine/Script.h"

namespace mw {
namespace {

// ---------------------------------------------------------------- the runner

int gLoads = 0;

// A scene sheet that reacts to everything the runner can do.
class Probe : public SceneScript {
public:
    Probe(Engine* e, ActorPtr) : SceneScript(e) {}
    // Runs each time scene 1 loads, so everything the tests expect of that scene is set up here
    // anew; gLoads counts these loads.
    void init() override {
        ++gLoads;
        engine().input().defineControl("probe key", {4242});
        // Following actor 2 in a scene wider than the screen makes the camera scroll, so scene and
        // screen coordinates differ and a mix-up of the two shows.
        cameraFollow(getActor(2));
        // Off unless a script sets "anchor" to 1 before the scene starts, since the attribute is
        // read just once, here.
        if (getGameAttribute("anchor").integer() == 1) getActor(1)->anchorToScreen();
        // Counting state 3 alone means that a pointer which merely enters the region leaves the
        // attribute unset.
        addMouseOverActorListener(getRegion(0), [this](int s) {
            if (s == 3) bump("region taps");
        });
        addMouseOverActorListener(getActor(2), [this](int s) {
            if (s == 3) bump("far taps");
        });
        // A press anywhere in the scene saves the game; SavedSlot fills the slot this way with a
        // tap at 5 5.
        addMousePressedListener([this] { saveGame("mySave"); });
        // The key is looked at in an update, so a script has to wait a little after "key down"
        // before the attribute can be true.
        addWhenUpdatedListener(nullptr, [this](double) {
            if (isKeyDown("probe key")) setGameAttribute("key held", true);
        });
        // One sound loops and the other plays once. With both 500 ms long, a wait of 600 ms
        // silences channel 3 while channel 6 still plays.
        loopSoundOnChannel(getSound(7), 6);
        playSoundOnChannel(getSound(8), 3);
    }
    // Adds one to a counter attribute. The game data declares none of these counters: the first
    // tap creates one with the value 1, and until then it is unset.
    void bump(const std::string& name) { setGameAttribute(name, Value(getGameAttribute(name).integer() + 1)); }
};

class FakeScore : public SceneScript {
public:
    // Answers 7 where the score attribute holds 3, so a test can tell which of the two the runner
    // has read.
    FakeScore(Engine* e, ActorPtr) : SceneScript(e) {
        addMessage("_customBlock_GetScore", [](const ListPtr&) { return Value(7.0); });
    }
};

// Builds the whole game in memory: scene 2 is the empty scene that boot opens, and scene 1 holds
// the probe, two actors, a region and the score behavior. The tests' coordinates, sound numbers
// and scores are worked out from the numbers here, so a change to one moves the others.
GameData probeData() {
    GameData d;
    d.initScene = 2;
    d.attributes.push_back({"Saved", AttrKind::Number, Value(0)});
    d.attributes.push_back({"INTERNALGLOBALSCORE", AttrKind::Number, Value(3.0)});
    auto box = std::make_shared<ActorType>();
    box->id = 5;
    box->name = "Box";
    // Targets are the middle of an actor, so this size adds 10 and 5 to its position: actor 2 at
    // 700, 150 is aimed at as 710, 155.
    box->width = 20;
    box->height = 10;
    d.actorTypes[5] = box;
    for (int id : {7, 8}) {
        auto s = std::make_shared<SoundRef>();
        s->id = id;
        s->durationMs = 500;
        d.sounds[id] = s;
    }
    BehaviorDef score;
    score.id = 55;
    score.name = "Score Manager";
    score.className = "test.FakeScore";
    score.actorType = false;
    d.behaviors[55] = score;

    SceneDef probe;
    probe.id = 1;
    probe.name = "Probe";
    probe.hasLayout = true;
    probe.width = 960;
    probe.events = "test.ScenarioProbe";
    probe.behaviors.push_back({"Score Manager", true, {}});
    for (auto [n, x, y] : {std::tuple{1, 100.0, 50.0}, std::tuple{2, 700.0, 150.0}}) {
        ActorPlacement p;
        p.number = n;
        p.type = 5;
        p.x = x;
        p.y = y;
        probe.actors.push_back(p);
    }
    // The region's middle is 600 + 40 / 2 = 620 and 100 + 20 / 2 = 110, the point that taps and
    // placements use.
    probe.regions.push_back({0, 600, 100, 40, 20, "door"});
    d.scenes[1] = probe;

    SceneDef plain;
    plain.id = 2;
    plain.name = "Plain";
    d.scenes[2] = plain;
    d.sceneOrder = {1, 2};
    return d;
}

// Gives each test a runner of its own on the probe game, with an empty save folder.
class ScenarioRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerScript<Probe>("test.ScenarioProbe");
        registerScript<FakeScore>("test.FakeScore");
    }
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("mw-scenario-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left its folder behind, and an old slot in it would
        // change what the saved checks see.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        runner_ = std::make_unique<ScenarioRunner>(probeData(), dir_.string(), out_);
    }
    void TearDown() override {
        // The runner goes before its folder, so no live game is left over files that are being
        // deleted.
        runner_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Clears the output first, so it holds the latest run alone. The runner and its save folder
    // stay the same from one call to the next, but the game starts over: a second script may boot
    // again, and its frames count from 0.
    int run(const std::string& text) {
        out_.str("");
        return runner_->runText("t.scn", text);
    }
    // Valid only after a run that started a game, since the session is null until then. It
    // outlasts the run, which lets tests look at the state a script left.
    Engine& engine() { return runner_->session()->engine(); }

    std::filesystem::path dir_;
    std::ostringstream out_;
    std::unique_ptr<ScenarioRunner> runner_;
};

TEST_F(ScenarioRun, AllHeldExitsZero) {
    EXPECT_EQ(run("boot\nexpect scene 2\nexpect score 3\n"), 0) << out_.str();
    EXPECT_EQ(out_.str(), "2 passed, 0 failed\n");
}

// Comment lines count towards the line number, and the comment after the command is left out of
// the message. The run goes on after a failure, so the last line still passes.
TEST_F(ScenarioRun, FailedExpectationPrintsAndExitsOne) {
    EXPECT_EQ(run("boot\n# comment\nexpect scene 1   # wrong\nexpect scene 2\n"), 1);
    EXPECT_EQ(out_.str(), "FAIL t.scn:3: expect scene 1: got 2 \"Plain\"\n1 passed, 1 failed\n");
}

TEST_F(ScenarioRun, WrongLineExitsTwoBeforeAnythingRuns) {
    EXPECT_EQ(run("set \"x\" = 1\nboot\nfly away\nexpect scene 2\n"), 2);
    EXPECT_EQ(out_.str(), "t.scn:3: error: unknown command 'fly'\n");
    // No session exists although "boot" stands above the wrong line: the whole script is parsed
    // before its first command runs.
    EXPECT_EQ(runner_->session(), nullptr);
}

TEST_F(ScenarioRun, UnreadableFileExitsTwo) {
    EXPECT_EQ(runner_->runFile((dir_ / "missing.scn").string()), 2);
    EXPECT_NE(out_.str().find("missing.scn:0: error:"), std::string::npos);
}

TEST_F(ScenarioRun, FileRunsLikeText) {
    auto path = dir_ / "f.scn";
    std::ofstream(path) << "scene 1\r\nexpect scene 1\r\n";
    EXPECT_EQ(runner_->runFile(path.string()), 0) << out_.str();
}

// A value set before the game starts is kept until it does and then wins over the initial one,
// also for a name the game data does not declare.
TEST_F(ScenarioRun, SetBeforeStartOverridesInitialValues) {
    EXPECT_EQ(run("set \"Saved\" = 1\nset \"new\" = \"x\"\nboot\nexpect attr \"Saved\" = 1\n"
                  "expect attr \"new\" = \"x\"\nset \"Saved\" = 2\nexpect attr \"Saved\" = 2\n"),
              0)
        << out_.str();
}

TEST_F(ScenarioRun, AttributeComparisons) {
    // A bool compares equal to the number 1 as well as to true.
    EXPECT_EQ(run("boot\nset \"b\" = true\nset \"t\" = \"3\"\nset \"f\" = 2.5\n"
                  "expect attr \"b\" = 1\nexpect attr \"b\" = true\nexpect attr \"f\" = 2.5\n"
                  "expect attr \"t\" = \"3\"\nexpect attr \"nope\" unset\n"),
              0)
        << out_.str();
    // All four fail: text "3" is not the number 3, nor is the number 0 the text "0", a declared
    // attribute is not unset, and an unset one does not pass for 0. Boot and set are not counted
    // as passed.
    EXPECT_EQ(run("boot\nset \"t\" = \"3\"\nexpect attr \"t\" = 3\nexpect attr \"Saved\" = \"0\"\n"
                  "expect attr \"Saved\" unset\nexpect attr \"nope\" = 0\n"),
              1);
    EXPECT_NE(out_.str().find("expect attr \"t\" = 3: got \"3\""), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("expect attr \"nope\" = 0: got unset"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("0 passed, 4 failed"), std::string::npos);
}

// Scene 1 has the score behavior, which answers 7; scene 2 has none, so the attribute's 3 is used.
TEST_F(ScenarioRun, ScoreFromTheScoreManagerOrTheAttribute) {
    EXPECT_EQ(run("scene 1\nexpect score 7\nscene 2\nexpect score 3\n"), 0) << out_.str();
}

TEST_F(ScenarioRun, WaitRunsFramesOfTheFrameRateWithoutDrift) {
    EXPECT_EQ(run("boot\nwait 1000\n"), 0);
    // Frames come at 65 a second and engine steps at 100 a second, so one second gives 65 and 100,
    // and the 600 seconds below 39000 and 60000. Rounding each frame to whole milliseconds would
    // miss these counts.
    EXPECT_EQ(runner_->session()->frames(), 65);
    EXPECT_EQ(engine().stepCount(), 100);
    // a part of a frame carries over: 1000 waits of 1 ms are 65 frames too
    std::string many = "boot\n";
    for (int i = 0; i < 1000; ++i) many += "wait 1\n";
    EXPECT_EQ(run(many), 0);
    EXPECT_EQ(runner_->session()->frames(), 65);
    EXPECT_EQ(engine().stepCount(), 100);
    EXPECT_EQ(run("boot\nwait 600000\n"), 0);
    EXPECT_EQ(runner_->session()->frames(), 39000);
    EXPECT_EQ(engine().stepCount(), 60000);
}

TEST_F(ScenarioRun, AnOverlongWaitFailsAndTheRunGoesOn) {
    EXPECT_EQ(run("boot\nwait 3600001\nwait 100\nexpect scene 2\n"), 1);
    EXPECT_NE(out_.str().find("FAIL t.scn:2: wait 3600001: got a wait of 3600001 ms"), std::string::npos) << out_.str();
    // The overlong wait ran no frame at all: 100 ms at 65 frames a second are 6.5, of which 6 are
    // whole.
    EXPECT_EQ(runner_->session()->frames(), 6);
}

TEST_F(ScenarioRun, PointerTargetsGoThroughTheCamera) {
    // actor 2 is followed: the scene scrolls by 480 - (700 + 10 - 240) clamped = 470
    EXPECT_EQ(run("scene 1\nmove actor 2\n"), 0);
    // Actor 2's middle, 710, less the scroll of 470 puts the pointer at 240 on the screen. The
    // scene does not scroll vertically, so y stays 150 + 5 = 155.
    EXPECT_DOUBLE_EQ(engine().input().pointer().x, 710 - 470);
    EXPECT_DOUBLE_EQ(engine().input().pointer().y, 155);
    EXPECT_EQ(run("scene 1\nmove region 0\n"), 0);
    EXPECT_DOUBLE_EQ(engine().input().pointer().x, 620 - 470);
    EXPECT_DOUBLE_EQ(engine().input().pointer().y, 110);
    // A bare point is already in screen pixels, so the scroll is not taken off.
    EXPECT_EQ(run("scene 1\nmove 12 34\n"), 0);
    EXPECT_DOUBLE_EQ(engine().input().pointer().x, 12);
    // A move runs one frame, so that the game sees the new pointer position.
    EXPECT_EQ(runner_->session()->frames(), 1);
}

TEST_F(ScenarioRun, ScreenLayerActorsAreTargetedInScreenPixels) {
    EXPECT_EQ(run("set \"anchor\" = 1\nscene 1\nmove actor 1\n"), 0);
    ASSERT_TRUE(engine().getActor(1)->isAnchored());
    // Without a scrolled camera the test would prove nothing, as scene and screen pixels would
    // then be the same. The expected 110, 55 is actor 1's middle with no scroll taken off.
    EXPECT_GT(engine().screenX(), 0);
    EXPECT_DOUBLE_EQ(engine().input().pointer().x, 110);
    EXPECT_DOUBLE_EQ(engine().input().pointer().y, 55);
}

TEST_F(ScenarioRun, TapAndTouchOnActorsAndRegions) {
    EXPECT_EQ(run("scene 1\ntap actor 2\nexpect attr \"far taps\" = 1\ntouch actor 2\n"
                  "expect attr \"far taps\" = 2\ntap region 0\nexpect attr \"region taps\" = 1\n"),
              0)
        << out_.str();
    // a finger that lands on a region only enters it in that step
    EXPECT_EQ(run("scene 1\ntouch region 0\nexpect attr \"region taps\" unset\n"), 0) << out_.str();
    // A press held over several frames still counts as one tap, however long the pointer stays
    // down.
    EXPECT_EQ(run("scene 1\npress actor 2\nwait 20\nrelease\nwait 20\nexpect attr \"far taps\" = 1\n"), 0)
        << out_.str();
    EXPECT_FALSE(engine().input().pointer().down);
}

TEST_F(ScenarioRun, MissingTargetsFailAndTheRunGoesOn) {
    EXPECT_EQ(run("scene 1\ntap actor 99\nmove region 9\nplace actor 1 region 9\nplace actor 99 0 0\n"
                  "expect actor 99 at 0 0\nexpect actor 99 gone\nexpect region 9 at 0 0\nexpect scene 1\n"),
              1);
    std::string o = out_.str();
    EXPECT_NE(o.find("FAIL t.scn:2: tap actor 99: got no actor 99 in scene 1 \"Probe\""), std::string::npos) << o;
    EXPECT_NE(o.find("FAIL t.scn:3: move region 9: got no region 9"), std::string::npos) << o;
    EXPECT_NE(o.find("FAIL t.scn:8:"), std::string::npos) << o;
    EXPECT_NE(o.find("1 passed, 7 failed"), std::string::npos) << o;
    // A command without its target runs no frame, so a failure does not move the game on.
    EXPECT_EQ(runner_->session()->frames(), 0);
}

TEST_F(ScenarioRun, PlaceAndActorPositions) {
    // Placing on a region puts middle on middle: 620 - 10 = 610 and 110 - 5 = 105. Positions are
    // compared with some slack, so 3.2 passes for 3 and 4 for 4.4, while the next run shows that
    // 100 does not pass for 101.
    EXPECT_EQ(run("scene 1\nexpect actor 1 at 100 50\nplace actor 1 region 0\nexpect actor 1 at 610 105\n"
                  "place actor 1 3.2 4\nexpect actor 1 x 3\nexpect actor 1 y 4.4\nexpect region 0 at 600 100\n"),
              0)
        << out_.str();
    EXPECT_EQ(run("scene 1\nexpect actor 1 x 101\n"), 1);
    EXPECT_NE(out_.str().find("got x 100"), std::string::npos) << out_.str();
}

TEST_F(ScenarioRun, ActorGone) {
    ASSERT_EQ(run("scene 1\nexpect actor 1 gone\n"), 1);
    EXPECT_NE(out_.str().find("got actor 1 alive at 100 50"), std::string::npos) << out_.str();
}

// The script names a control, and the runner presses a key bound to it. A name that no script has
// defined fails that line instead of being ignored.
TEST_F(ScenarioRun, KeysPressTheControlsFirstKey) {
    EXPECT_EQ(run("scene 1\nkey down \"probe key\"\nwait 20\nexpect attr \"key held\" = true\nkey up \"probe key\"\n"
                  "key down \"no such control\"\n"),
              1);
    EXPECT_NE(out_.str().find("got no control \"no such control\""), std::string::npos) << out_.str();
    EXPECT_FALSE(engine().input().isKeyDown("probe key"));
}

TEST_F(ScenarioRun, ChannelsAndPlayedSounds) {
    EXPECT_EQ(run("scene 1\nexpect channel 6 playing 7\nexpect channel 3 playing 8\nexpect played 8\n"
                  "expect channel 6 volume 1\nexpect channel 6 level 1\nexpect channel 4 silent\n"
                  "wait 600\nexpect channel 3 silent\nexpect channel 6 playing 7\n"),
              0)
        << out_.str();
    // Every line here fails. Channel 32 does not exist, and that is reported even though silence
    // was expected of it; a missing sound is answered with the list of those that did play.
    EXPECT_EQ(run("scene 1\nexpect channel 6 silent\nexpect played 9\nexpect channel 32 silent\n"
                  "expect channel 6 volume 0.5\n"),
              1);
    std::string o = out_.str();
    EXPECT_NE(o.find("got sound 7 looping"), std::string::npos) << o;
    EXPECT_NE(o.find("got only 7, 8"), std::string::npos) << o;
    EXPECT_NE(o.find("got no channel 32"), std::string::npos) << o;
    EXPECT_NE(o.find("got volume 1"), std::string::npos) << o;
}

TEST_F(ScenarioRun, SavedSlot) {
    // The first line runs before any game has started, since the slot is read from the save folder
    // and needs no session.
    EXPECT_EQ(run("expect saved \"Saved\" unset\nscene 1\nset \"Saved\" = 1\ntap 5 5\n"
                  "expect saved \"Saved\" = 1\nexpect saved \"never\" unset\n"),
              0)
        << out_.str();
    // The slot written by the first run is still there, because both runs share the folder.
    EXPECT_EQ(run("boot\nexpect saved \"Saved\" = 2\n"), 1);
    EXPECT_NE(out_.str().find("got 1"), std::string::npos) << out_.str();
}

TEST_F(ScenarioRun, SwitchingScenesKeepsAttributes) {
    // Other tests in the same process may have loaded the probe scene already, so the count starts
    // again here.
    gLoads = 0;
    EXPECT_EQ(run("scene 1\nset \"kept\" = 4\nscene 2\nexpect scene 2\nscene 1\nexpect attr \"kept\" = 4\n"
                  "scene 77\nexpect scene 1\n"),
              1)
        << out_.str();
    // Scene 1 was entered twice. The failed switch to scene 77 neither loads a scene nor leaves
    // the current one.
    EXPECT_EQ(gLoads, 2);
    EXPECT_NE(out_.str().find("got no scene 77 in the game data"), std::string::npos) << out_.str();
}

TEST_F(ScenarioRun, CommandsBeforeTheStartFail) {
    // Waiting and expecting a scene need a running game, and boot is refused once there is one.
    // Each of these fails as a line of its own, so the script is still played to its end.
    EXPECT_EQ(run("wait 10\nexpect scene 2\nboot\nboot\n"), 1);
    std::string o = out_.str();
    EXPECT_NE(o.find("FAIL t.scn:1: wait 10: got nothing: the game has not started"), std::string::npos) << o;
    EXPECT_NE(o.find("FAIL t.scn:4: boot: got a second boot"), std::string::npos) << o;
}

TEST_F(ScenarioRun, LogAndDump) {
    // Only the log check can fail here; dump writes the state as JSON into the same output and
    // judges nothing.
    EXPECT_EQ(run("boot\nscene 1\ndump\nexpect log \"zzz never logged\"\n"), 1);
    std::string o = out_.str();
    EXPECT_NE(o.find("{\"scene\":1"), std::string::npos) << o;
    EXPECT_NE(o.find("got no logged line containing it"), std::string::npos) << o;
}

TEST_F(ScenarioRun, TiltReachesTheEngine) {
    EXPECT_EQ(run("scene 1\ntilt 0.5 -0.25\nwait 20\n"), 0);
    EXPECT_DOUBLE_EQ(engine().input().accelX(), 0.5);
    EXPECT_DOUBLE_EQ(engine().input().accelY(), -0.25);
}

// A driver that makes its script up as it goes runs it a line at a time.
TEST_F(ScenarioRun, LineByLine) {
    out_.str("");
    runner_->begin("live.scn");
    // Takes a condition as "expect" would, without that word, and answers false instead of
    // printing a failure.
    EXPECT_FALSE(runner_->holds("scene 2"));  // nothing has started yet
    EXPECT_TRUE(runner_->runLine("boot"));
    EXPECT_TRUE(runner_->runLine("# a comment"));
    EXPECT_TRUE(runner_->runLine("set \"Saved\" = 1"));
    EXPECT_TRUE(runner_->holds("scene 2"));
    EXPECT_TRUE(runner_->holds("attr \"Saved\" = 1"));
    EXPECT_FALSE(runner_->holds("attr \"Saved\" = 0"));
    // A condition that cannot be parsed is merely false, with no error printed.
    EXPECT_FALSE(runner_->holds("fly away"));
    EXPECT_EQ(runner_->passed() + runner_->failed(), 0);  // holds counts nothing
    // False means that the line could not be parsed. A failed expectation, as on the next line,
    // still answers true and shows in failed() instead.
    EXPECT_FALSE(runner_->runLine("fly away"));
    EXPECT_TRUE(runner_->runLine("expect scene 1"));
    EXPECT_EQ(runner_->failed(), 1);
    // Lines are numbered from begin(), comments included, while calls to holds take no number:
    // boot is 1, the comment 2, set 3 and this one 4.
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("live.scn:4: error: "));
    EXPECT_THAT(out_.str(), ::testing::HasSubstr("FAIL live.scn:5: expect scene 1: got 2"));
}

// ---------------------------------------------------------------- scripts on the fixture data

class FixtureScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's scenes name their scripts, so these have to be registered before play()
        // loads the data and starts a scene.
        registerGame();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("mw-fixture-scn-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "saves");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes the script to a file and plays it with a new runner on freshly loaded data, so the
    // path from file to exit code is covered. Answers the exit code; the output is left in out_.
    int play(const std::string& text) {
        auto path = dir_ / "s.scn";
        std::ofstream(path) << text;
        out_.str("");
        ScenarioRunner runner(loadGameData(MW_FIXTURE_DIR), (dir_ / "saves").string(), out_);
        return runner.runFile(path.string());
    }
    // The script's path as the runner prints it in front of line numbers.
    std::string file() const { return (dir_ / "s.scn").string(); }

    std::filesystem::path dir_;
    std::ostringstream out_;
};

TEST_F(FixtureScript, EveryExpectationHeld) {
    EXPECT_EQ(play("boot\nexpect scene 1\ntap region 2\nkey down \"right\"\nwait 100\nkey up \"right\"\n"
                   "scene 2\nexpect actor 5 at 800 -100\n"),
              0)
        << out_.str();
    // The two expectations alone are counted; taps, keys and waits add nothing when they work.
    EXPECT_EQ(out_.str(), "2 passed, 0 failed\n");
}

TEST_F(FixtureScript, AFailedExpectationExitsOne) {
    // The last line passes, which shows that the run went on after two failures and that the
    // attribute has its value from the fixture data.
    EXPECT_EQ(play("boot\nexpect scene 2\nexpect actor 7 at 0 0\nexpect attr \"Step Size\" = 2.5\n"), 1);
    EXPECT_EQ(out_.str(), "FAIL " + file() + ":2: expect scene 2: got 1 \"Fixture Room\"\n" +
                              "FAIL " + file() + ":3: expect actor 7 at 0 0: got no actor 7 in scene 1 \"Fixture Room\"\n" +
                              "1 passed, 2 failed\n");
}

TEST_F(FixtureScript, AWrongLineExitsTwo) {
    EXPECT_EQ(play("boot\n\n# fine so far\nexpect scene one\n"), 2);
    EXPECT_EQ(out_.str(), file() + ":4: error: usage: expect scene N\n");
}

}  // namespace
}  // namespace mw
