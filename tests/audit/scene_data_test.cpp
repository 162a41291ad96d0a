// Checks of the scene layouts against the scene sheets: the mistakes a layout can make that
// only show when a player reaches the wrong spot (a number a sheet uses that the layout lacks,
// a player starting inside an exit, a caption left in view, a story-step scene without its
// "Score Manager").
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

namespace fs = std::filesystem;

const GameData& gameData() {
    static const GameData d = loadGameData(std::string(MW_SOURCE_DIR) + "/assets");
    return d;
}

struct Box {
    double x, y, w, h;
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
const Box kStage{0, 0, 480, 320};

const ActorPlacement* placed(const SceneDef& s, int n) {
    for (const auto& a : s.actors)
        if (a.number == n) return &a;
    return nullptr;
}
const RegionPlacement* region(const SceneDef& s, int n) {
    for (const auto& r : s.regions)
        if (r.number == n) return &r;
    return nullptr;
}
Box boxOf(const ActorPlacement& a, double x) {
    const auto& t = *gameData().actorTypes.at(a.type);
    return {x, a.y, t.width, t.height};
}

// Numbers each sheet uses in its bodies (those bound at registration are checked by loading).
struct Uses {
    std::vector<int> actors, regions;
};
const std::map<int, Uses>& sheetUses() {
    static const std::map<int, Uses> u = {
        {112, {{1}, {}}},
        {31, {{38, 39, 40, 41}, {3, 4}}},
        {30, {{1, 2, 3, 4}, {}}},
        {45, {{7, 8}, {}}},          {53, {{1, 5}, {}}},       {54, {{1, 5, 10, 11}, {}}},
        {55, {{1}, {}}},             {56, {{1}, {}}},          {57, {{7}, {}}},
        {58, {{1}, {}}},             {59, {{1}, {}}},          {60, {{1, 4, 5}, {}}},
        {84, {{1, 3, 5, 7}, {}}},    {107, {{1, 10}, {}}},     {108, {{1}, {}}},
    };
    return u;
}

// Scenes whose sheets ask for or set the story step.
const std::set<int> kStoryStepScenes = {1, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 73, 75, 76, 105};
// The mansion's.
const std::set<int> kMansionStoryStepScenes = {53, 54, 55, 56, 57, 58, 59, 60, 84, 85};

// Things that must start out of view, beyond the captions, notes, indicators and map buttons
// found by their type: (scene, actor).
const std::set<std::pair<int, int>> kParked = {{31, 40}, {31, 41}, {45, 7}};
// Regions that must start out of reach.
const std::set<std::pair<int, int>> kUnreachable = {{31, 3}, {31, 4}};
// Actors of those types that stand in view on purpose: (scene, actor): the menu's buttons,
// the flight's title texts, the office window's picture that the sheet hides at some steps.
const std::set<std::pair<int, int>> kShownFromTheStart = {{31, 38}, {31, 39}, {66, 1}, {64, 5}, {20, 8}};

// The walking scenes: the player, its walk-in regions, and the x positions it can be put at.
struct Walking {
    int player;
    std::vector<int> walkIns;
    std::vector<double> placedAt;  // entry and door x
};
const std::map<int, Walking> kWalking = {
    {18, {36, {2, 3, 4}, {50}}},   {21, {36, {1, 3}, {50, 206}}}, {22, {36, {1, 2}, {50}}},
    {23, {36, {1, 2, 3}, {50}}},   {24, {36, {1, 2}, {50, 333}}}, {25, {36, {1}, {}}},
    {26, {3, {5, 6}, {88}}},       {27, {1, {0}, {}}},           {28, {1, {0}, {}}},
    {53, {1, {0}, {372}}},         {54, {1, {0}, {305}}},        {55, {1, {0, 1, 2}, {84}}},
    {56, {1, {0, 1}, {49, 115}}},  {57, {7, {0, 1}, {64}}},      {58, {1, {0, 1}, {12}}},
    {59, {1, {0, 1}, {248}}},      {60, {1, {0}, {}}},           {107, {1, {0}, {}}},
    {61, {1, {0, 2, 5}, {368}}},
};

bool typeIsParkedKind(const std::string& name) {
    for (const char* p : {"Caption", "Note", "Indicator"})
        if (name.rfind(p, 0) == 0) return true;
    return name == "MapButton";
}

class SceneDataTest : public ::testing::Test {
protected:
    void SetUp() override { registerGame(); }
};

TEST_F(SceneDataTest, EveryClassTheDataNamesIsRegistered) {
    const auto& d = gameData();
    for (const auto& [id, s] : d.scenes) {
        if (!s.events.empty()) {
            EXPECT_TRUE(Registry::instance().has(s.events)) << "scene " << id << ": " << s.events;
        }
    }
    for (const auto& [id, b] : d.behaviors)
        EXPECT_TRUE(Registry::instance().has(b.className)) << "record " << id << ": " << b.className;
}

TEST_F(SceneDataTest, EveryNumberASheetUsesIsInItsLayout) {
    const auto& d = gameData();
    for (const auto& [id, u] : sheetUses()) {
        ASSERT_TRUE(d.scenes.count(id)) << id;
        const SceneDef& s = d.scenes.at(id);
        for (int n : u.actors) EXPECT_TRUE(placed(s, n)) << "scene " << id << " lacks actor " << n;
        for (int n : u.regions) EXPECT_TRUE(region(s, n)) << "scene " << id << " lacks region " << n;
    }
}

// Loading each scene with its sheet and running it a little catches every number bound at
// registration and every story-step test made without "Score Manager".
TEST_F(SceneDataTest, EverySceneLoadsWithoutMissingNumbersOrStoryStep) {
    const auto dir = fs::temp_directory_path() / ("mw-scene-data-" + std::to_string(::getpid()));
    HeadlessPlatform platform(dir.string());
    Log::setEcho(false);
    for (const auto& [id, s] : gameData().scenes) {
        if (!s.hasLayout) continue;
        Log::clear();
        {
            Engine e(gameData(), &platform);
            e.startUp(nullptr);
            e.startAt(id);
            for (int i = 0; i < 5; ++i) e.frame(Engine::kStepMs);
        }
        for (const auto& line : Log::lines()) {
            EXPECT_EQ(line.find("has no "), std::string::npos) << "scene " << id << ": " << line;
            EXPECT_EQ(line.find("story step"), std::string::npos) << "scene " << id << ": " << line;
            EXPECT_EQ(line.find("Could not init"), std::string::npos) << "scene " << id << ": " << line;
        }
    }
    Log::setEcho(true);
    fs::remove_all(dir);
}

TEST_F(SceneDataTest, StoryStepScenesCarryAPersistentScoreManager) {
    const auto& d = gameData();
    std::set<int> ids = kStoryStepScenes;
    ids.insert(kMansionStoryStepScenes.begin(), kMansionStoryStepScenes.end());
    for (int id : ids) {
        const SceneDef& s = d.scenes.at(id);
        if (!s.hasLayout) continue;  // not laid out yet
        bool persistent = false;
        for (const auto& b : s.behaviors)
            if (b.name == "Score Manager" && b.enabled)
                for (const auto& [k, v] : b.attributes)
                    if (k == "Persistent?" && v == "true") persistent = true;
        EXPECT_TRUE(persistent) << "scene " << id;
    }
}

TEST_F(SceneDataTest, CaptionsNotesAndOverlaysStartOutOfView) {
    const auto& d = gameData();
    for (const auto& [id, s] : d.scenes) {
        for (const auto& a : s.actors) {
            const auto& t = *d.actorTypes.at(a.type);
            const bool mustPark = kParked.count({id, a.number}) ||
                                  (typeIsParkedKind(t.name) && !kShownFromTheStart.count({id, a.number}));
            if (mustPark) {
                EXPECT_FALSE(boxOf(a, a.x).overlaps(kStage))
                    << "scene " << id << ": actor " << a.number << " (" << a.label << ") starts in view";
            }
        }
        for (const auto& r : s.regions) {
            if (kUnreachable.count({id, r.number})) {
                EXPECT_FALSE((Box{r.x, r.y, r.width, r.height}).overlaps(kStage))
                    << "scene " << id << ": region " << r.number << " starts in reach";
            }
        }
    }
}

TEST_F(SceneDataTest, NoPlayerPositionLiesInsideAWalkInRegion) {
    const auto& d = gameData();
    for (const auto& [id, w] : kWalking) {
        const SceneDef& s = d.scenes.at(id);
        if (!s.hasLayout) continue;
        const ActorPlacement* p = placed(s, w.player);
        ASSERT_TRUE(p) << "scene " << id << " lacks its player " << w.player;
        std::vector<double> xs = w.placedAt;
        xs.push_back(p->x);
        for (int rn : w.walkIns) {
            const RegionPlacement* r = region(s, rn);
            ASSERT_TRUE(r) << "scene " << id << " lacks region " << rn;
            for (double x : xs)
                EXPECT_FALSE(boxOf(*p, x).overlaps({r->x, r->y, r->width, r->height}))
                    << "scene " << id << ": the player at x " << x << " stands in region " << rn;
        }
    }
}

}  // namespace
}  // namespace mw::test
