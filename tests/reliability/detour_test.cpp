// Detours and their verdicts on the game's own data: a detour is its seed, its lives replayed
// one program after another leave the slot it left (a quit is a restart), a save past the
// route's limit is told from a dead end, and a story step past the last fails.
#include "tests/reliability/DetourJudge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "common/Names.h"
#include "engine/SaveStore.h"

namespace mw::reliability {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class DetourTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = new GameData(loadGame(MW_SOURCE_DIR "/assets"));
        rules_ = new std::vector<RouteRule>(loadRoute(MW_SOURCE_DIR "/tests/reliability/story_route.txt"));
        // ctest runs each test of the suite in a process of its own, side by side
        fs::path story = fs::temp_directory_path() / ("mw-detour-story-" + std::to_string(getpid()));
        saves_ = new std::vector<StorySave>(collectStorySaves(*data_, MW_SOURCE_DIR "/tests/scenarios/full_game.scn",
                                                              story.string()));
        fs::remove_all(story);
    }
    static void TearDownTestSuite() {
        delete data_;
        delete rules_;
        delete saves_;
    }
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("mw-detour-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The first of the story's saves written in `where` at `step`.
    static const AttrMap& storySave(const std::string& where, int step) {
        for (const auto& s : *saves_)
            if (saveName(s.attrs) == "\"" + where + "\" at step " + std::to_string(step)) return s.attrs;
        ADD_FAILURE() << "the story saves nowhere in " << where << " at step " << step;
        return saves_->front().attrs;
    }
    DetourPlay detour(std::uint64_t seed, const AttrMap& start) {
        return Detour(*data_, seed).play(start, (dir_ / "play").string(), "seed " + std::to_string(seed));
    }
    static std::vector<std::string> keys(const DetourPlay& p) {
        std::vector<std::string> k;
        for (const auto& s : p.saves) k.push_back(contentKey(s));
        return k;
    }

    static GameData* data_;
    static std::vector<RouteRule>* rules_;
    static std::vector<StorySave>* saves_;
    fs::path dir_;
};

GameData* DetourTest::data_ = nullptr;
std::vector<RouteRule>* DetourTest::rules_ = nullptr;
std::vector<StorySave>* DetourTest::saves_ = nullptr;

TEST_F(DetourTest, IsItsSeed) {
    const AttrMap& start = storySave("Scene 10", 15);
    DetourPlay a = detour(11, start), b = detour(11, start), c = detour(12, start);
    ASSERT_TRUE(a.fault.empty()) << a.fault;
    EXPECT_GE(a.playedMs, Detour::kShortestMs);
    EXPECT_LT(a.playedMs, Detour::kLongestMs + 20000);  // a move under way is played out
    EXPECT_EQ(a.lives, b.lives);
    EXPECT_EQ(keys(a), keys(b));
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_NE(a.lives, c.lives);
}

// A quit ends the program: each life's script played by a program of its own, one after the
// other over the same folder, leaves the slot the detour left.
TEST_F(DetourTest, LivesReplayedByFreshProgramsLeaveItsSlot) {
    const AttrMap& start = storySave("Landscape scene", 22);
    DetourPlay p;
    std::uint64_t seed = 1;
    for (; seed < 40 && p.lives.size() < 3; ++seed) p = detour(seed, start);
    ASSERT_GE(p.lives.size(), 3u) << "no detour of 40 quit twice";
    auto left = SaveStore((dir_ / "play").string()).read(names::SaveSlot);
    ASSERT_TRUE(left);

    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "marrowdeep";
    fs::path replay = dir_ / "replay";
    SaveStore(replay.string()).write(names::SaveSlot, start);
    for (size_t i = 0; i < p.lives.size(); ++i) {
        fs::path script = dir_ / ("life-" + std::to_string(i + 1) + ".scn");
        std::ofstream(script) << p.lives[i];
        std::string cmd = program.string() + " --script " + script.string() + " --save-dir " + replay.string() +
                          " > " + (dir_ / "out.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << "life " << i + 1 << " of seed " << seed - 1;
    }
    auto replayed = SaveStore(replay.string()).read(names::SaveSlot);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(contentKey(*replayed), contentKey(*left)) << "seed " << seed - 1;
}

TEST_F(DetourTest, TellsTheRoutesLimitFromADeadEnd) {
    // a route that knows no way out of the motel drawer: a detour out of it finds one
    std::vector<RouteRule> noDrawer;
    for (const auto& r : *rules_)
        if (r.scene != names::scene::MotelDrawer) noDrawer.push_back(r);
    Judge limited(*data_, noDrawer, (dir_ / "limited").string(), 4);
    const Judgement& drawer = limited.of(storySave("Motel Drawer", 1));
    EXPECT_EQ(drawer.verdict, Verdict::RouteLimit) << drawer.continuation.why;
    EXPECT_THAT(drawer.continuation.why, HasSubstr("scene 76"));
    EXPECT_FALSE(drawer.way.lives.empty());
    EXPECT_FALSE(drawer.waySave.empty());

    // the story run ahead of the suitcase: it lay in the tent at step 16 alone
    AttrMap ahead = storySave("Scene 3", 17);
    ahead[names::attr::Suitcase] = Value(0);
    Judge judge(*data_, *rules_, (dir_ / "judge").string(), 2);
    const Judgement& stuck = judge.of(ahead);
    EXPECT_EQ(stuck.verdict, Verdict::DeadEnd) << stuck.continuation.why;
    EXPECT_EQ(&judge.of(ahead), &stuck);  // judged once

    EXPECT_EQ(judge.of(storySave("Scene 3", 17)).verdict, Verdict::Finished);
}

TEST_F(DetourTest, AStoryStepPastTheLastFails) {
    AttrMap past = storySave("Scene 9", 23);
    past[names::attr::StoryStep] = Value(static_cast<double>(kLastStoryStep + 1));
    Continuation c = continueToTheEnd(*data_, *rules_, past, (dir_ / "route").string(), "past the end");
    EXPECT_THAT(c.why, HasSubstr("the story step ran past 26"));
    DetourPlay p = detour(3, past);
    EXPECT_THAT(p.fault, HasSubstr("the story step ran past 26"));
}

}  // namespace
}  // namespace mw::reliability
