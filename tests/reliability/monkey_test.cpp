// The monkey on the small fixture game, with faults planted in a scene sheet: it must see
// each one, and the script it prints must bring the fault back.
#include "tests/reliability/Monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/Actor.h"
#include "engine/Log.h"
#include "tests/engine/EngineFixture.h"

namespace mw::reliability {
namespace {

using ::testing::HasSubstr;

using test::ProgSheet;

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = loadGame(MW_FIXTURE_DIR);
        ProgSheet::useIn(data_, nullptr);
        dir_ = std::filesystem::temp_directory_path() /
               ("mw-monkey-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
    }
    // The first failing episode of a few, or nothing.
    std::optional<std::string> play() {
        Monkey monkey(data_, 3, dir_.string());
        for (long long n = 0; n < 4; ++n)
            if (auto failure = monkey.episode(n)) return failure;
        return std::nullopt;
    }
    // Runs the failure's script (after its header line) and answers the runner's log.
    std::string replay(const std::string& failure) {
        std::string script = failure.substr(failure.find("):\n") + 3);
        std::ostringstream out;
        ScenarioRunner runner(data_, (dir_ / "replay").string(), out);
        runner.runText("replay.scn", script);
        std::string log;
        for (const auto& l : Log::lines()) log += l + "\n";
        return log;
    }

    GameData data_;
    std::filesystem::path dir_;
};

// Walls at both sides of every room, as the game's own layouts have them, unless the
// player has been knocked out of the room.
void walls(ProgSheet& s, std::shared_ptr<bool> knocked = std::make_shared<bool>(false)) {
    s.addWhenUpdatedListener(nullptr, [&s, knocked](double) {
        if (ActorPtr p = s.getActor(0); p && !*knocked) p->setX(std::clamp(p->getX(), 0.0, 400.0));
    });
}

TEST_F(MonkeyTest, PlaysTheFixtureGameWithoutFault) {
    ProgSheet::useIn(data_, [](ProgSheet& s) { walls(s); });
    EXPECT_EQ(play(), std::nullopt);
}

TEST_F(MonkeyTest, SeesAPlayerWalkOffTheStage) {
    auto failure = play();  // no walls
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, HasSubstr("has been off the stage"));
}

TEST_F(MonkeyTest, SeesAnExceptionAtTheScriptBoundaryAndItsScriptBringsItBack) {
    struct Case {
        const char* where;
        std::function<void(ProgSheet&)> plant;
        const char* seen;
    };
    const Case cases[] = {
        {"a listener", [](ProgSheet& s) { s.addMousePressedListener([] { throw std::runtime_error("planted"); }); },
         "an exception reached the script boundary: Script error: planted"},
        {"an init", [](ProgSheet&) { throw ScriptError("planted"); }, "an exception reached the script boundary:   planted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ProgSheet::useIn(data_, c.plant);
        auto failure = play();
        ASSERT_TRUE(failure);
        EXPECT_THAT(*failure, HasSubstr(c.seen));
        EXPECT_THAT(*failure, HasSubstr("monkey seed 3 episode 0"));
        EXPECT_THAT(replay(*failure), HasSubstr("planted"));
    }
}

TEST_F(MonkeyTest, SeesAPlayerKeptOffTheStage) {
    ProgSheet::useIn(data_, [](ProgSheet& s) {
        auto knocked = std::make_shared<bool>(false);
        walls(s, knocked);
        s.addMousePressedListener([knocked] { *knocked = true; });
        s.addWhenUpdatedListener(nullptr, [&s, knocked](double) {
            if (ActorPtr p = s.getActor(0); p && *knocked) p->setX(-400);
        });
    });
    auto failure = play();
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, HasSubstr("has been off the stage (at -400 "));
}

TEST_F(MonkeyTest, LetsAPlayerComeBackWithinTheGrace) {
    ProgSheet::useIn(data_, [](ProgSheet& s) {
        auto knocked = std::make_shared<bool>(false);
        walls(s, knocked);
        s.addMousePressedListener([&s, knocked] {  // knocked out, and back 9 s later
            *knocked = true;
            if (ActorPtr p = s.getActor(0)) p->setX(-400);
            s.runLater(Monkey::kPlayerGraceMs - 1000, [&s, knocked] {
                *knocked = false;
                if (ActorPtr p = s.getActor(0)) p->setX(100);
            });
        });
    });
    EXPECT_EQ(play(), std::nullopt);
}

}  // namespace
}  // namespace mw::reliability
