// The monkey on the small fixture game, with faults planted in a scene sheet: it must see
// each one, and the script it prints must bring the fault back.
#include "tests/reliability/Monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/Actor.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Script.h"

namespace mw::reliability {
namespace {

using ::testing::HasSubstr;

// The fixture scenes' sheet: the test decides what it does.
class PlantedSheet : public SceneScript {
public:
    PlantedSheet(Engine* e, ActorPtr) : SceneScript(e) {}
    static std::function<void(PlantedSheet&)>& plant() {
        static std::function<void(PlantedSheet&)> f;
        return f;
    }
    void init() override {
        if (plant()) plant()(*this);
    }
    bool struck = false;
};

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = loadGame(MW_FIXTURE_DIR);
        registerScript<PlantedSheet>("scripts.PlantedSheet");
        for (auto& [id, scene] : data_.scenes) scene.events = "scripts.PlantedSheet";
        dir_ = std::filesystem::temp_directory_path() /
               ("mw-monkey-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        PlantedSheet::plant() = nullptr;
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
void walls(PlantedSheet& s) {
    s.addWhenUpdatedListener(nullptr, [&s](double) {
        if (ActorPtr p = s.getActor(0); p && !s.struck) p->setX(std::clamp(p->getX(), 0.0, 400.0));
    });
}

TEST_F(MonkeyTest, PlaysTheFixtureGameWithoutFault) {
    PlantedSheet::plant() = walls;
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
        std::function<void(PlantedSheet&)> plant;
        const char* seen;
    };
    const Case cases[] = {
        {"a listener", [](PlantedSheet& s) { s.addMousePressedListener([] { throw std::runtime_error("planted"); }); },
         "an exception reached the script boundary: Script error: planted"},
        {"an init", [](PlantedSheet&) { throw ScriptError("planted"); }, "an exception reached the script boundary:   planted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PlantedSheet::plant() = c.plant;
        auto failure = play();
        ASSERT_TRUE(failure);
        EXPECT_THAT(*failure, HasSubstr(c.seen));
        EXPECT_THAT(*failure, HasSubstr("monkey seed 3 episode 0"));
        EXPECT_THAT(replay(*failure), HasSubstr("planted"));
    }
}

TEST_F(MonkeyTest, SeesAPlayerKeptOffTheStage) {
    PlantedSheet::plant() = [](PlantedSheet& s) {
        walls(s);
        s.addMousePressedListener([&s] { s.struck = true; });
        s.addWhenUpdatedListener(nullptr, [&s](double) {
            if (ActorPtr p = s.getActor(0); p && s.struck) p->setX(-400);
        });
    };
    auto failure = play();
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, HasSubstr("has been off the stage (at -400 "));
}

TEST_F(MonkeyTest, LetsAPlayerComeBackWithinTheGrace) {
    PlantedSheet::plant() = [](PlantedSheet& s) {
        walls(s);
        s.addMousePressedListener([&s] {  // knocked out, and back 9 s later
            s.struck = true;
            if (ActorPtr p = s.getActor(0)) p->setX(-400);
            s.runLater(Monkey::kPlayerGraceMs - 1000, [&s] {
                s.struck = false;
                if (ActorPtr p = s.getActor(0)) p->setX(100);
            });
        });
    };
    EXPECT_EQ(play(), std::nullopt);
}

}  // namespace
}  // namespace mw::reliability
