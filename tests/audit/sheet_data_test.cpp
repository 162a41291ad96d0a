// The game data's actor types against the registered sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "actors/ActorSheet.h"
#include "actors/SheetIds.h"
#include "common/Names.h"
#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace mw::test {
namespace {

using namespace mw::actors;

// One behaviour record of behaviors.xml, reduced to what the tests compare: the class name it is
// registered under and its type text.
struct Record {
    std::string cls, type;
};

// Reads the two XML files directly with pugixml instead of through loadGameData, so the tests
// compare the raw attributes with what the program registers.
class SheetDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests look classes up in the Registry by name, so registration has to come before
        // any test body.
        registerGame();
        const std::string dir = std::string(MW_SOURCE_DIR) + "/assets/data/";
        // A fatal failure in SetUp keeps gtest from running the test body, so no test walks a
        // document that did not load.
        ASSERT_TRUE(resources_.load_file((dir + "resources.xml").c_str())) << "resources.xml";
        ASSERT_TRUE(behaviors_.load_file((dir + "behaviors.xml").c_str())) << "behaviors.xml";
        // Keyed by id, the number an actor type gives in its eventsnippetid; if two records shared
        // an id, the later one would replace the earlier.
        for (auto b : behaviors_.child("behaviors").children("behavior"))
            records_[b.attribute("id").as_int()] = {b.attribute("class").value(), b.attribute("type").value()};
    }
    pugi::xml_document resources_, behaviors_;
    std::map<int, Record> records_;
};

// Checks the link in both directions: from each type through its record to a registered class,
// then from each registered sheet back to the classes collected in `used`.
TEST_F(SheetDataTest, EveryActorTypeResolvesToARegisteredSheetAndEverySheetIsUsed) {
    std::set<std::string> used;
    std::set<int> typeIds;
    for (auto t : resources_.child("resources").children("actortype")) {
        int id = t.attribute("id").as_int();
        SCOPED_TRACE(id);
        typeIds.insert(id);
        // A missing eventsnippetid is read as -1 instead of pugixml's usual 0, so it cannot pass
        // for a reference to a record numbered 0.
        auto rec = records_.find(t.attribute("eventsnippetid").as_int(-1));
        // This has to be an ASSERT, because the next lines dereference the iterator; a dangling id
        // therefore ends the whole walk, and SCOPED_TRACE tells which type it was.
        ASSERT_NE(rec, records_.end()) << "its eventsnippetid names a record";
        EXPECT_EQ(rec->second.type, "actor");
        EXPECT_EQ(rec->second.cls, sheetFullName(id));
        EXPECT_TRUE(Registry::instance().has(rec->second.cls));
        // A type without the attribute counts as 1 here and passes.
        EXPECT_NE(t.attribute("physics").as_int(1), 2) << "a type with physics 2 would get no sheet";
        used.insert(rec->second.cls);
    }
    // The set holds distinct ids, so a repeated id would show up as a number below 215. Adding or
    // removing a type means changing this count and the one in the engine test below.
    EXPECT_EQ(typeIds.size(), 215u);
    for (const auto& name : Registry::instance().names()) {
        // rfind with start position 0 can match only at the beginning, which makes it a prefix
        // test; registered names outside the actor sheets are skipped.
        if (name.rfind("scripts.ActorEvents_", 0) == 0) {
            EXPECT_TRUE(used.count(name)) << name << " is named by no type";
        }
    }
    // The two id lists together must give exactly the ids in the data. Merging them into a set
    // hides an id that stands in both.
    std::set<int> sheets(kEmptySheets.begin(), kEmptySheets.end());
    sheets.insert(kSheetsWithListeners.begin(), kSheetsWithListeners.end());
    EXPECT_EQ(sheets, typeIds);
}

TEST_F(SheetDataTest, NamedTypesCarryTheirNames) {
    const std::map<int, std::string> names = {
        {type::Player, "Player"},           {type::MapButton, "MapButton"},
        {type::LeftArrowButton, "LeftArrowButton"}, {type::RightArrowButton, "RightArrowButton"},
        {type::ChasingDog, "ChasingDog"},   {type::PlayerPlane, "PlayerPlane"},
        {type::KnockBackHazard, "KnockBackHazard"}, {type::BoulderHazard, "BoulderHazard"},
        {type::SkyDecor, "SkyDecor"},       {type::MenuButton, "MenuButton"},
        {type::SoundButton, "SoundButton"}, {type::EnemyPlane, "EnemyPlane"},
        {type::CreditCard5, "CreditCard5"}, {type::HudPiece137, "HudPiece137"},
    };
    std::map<int, pugi::xml_node> byId;
    for (auto t : resources_.child("resources").children("actortype")) byId[t.attribute("id").as_int()] = t;
    for (const auto& [id, name] : names) {
        // Checked before the lookup, since byId[id] on an absent id would insert an empty node and
        // the name comparison would fail less clearly.
        ASSERT_TRUE(byId.count(id)) << id;
        EXPECT_EQ(std::string(byId[id].attribute("name").value()), name);
    }
    // what the scripts set by name
    auto hasAnim = [&](int id, const char* anim) {
        // pugixml answers an empty node when no child matches, and an empty node converts to
        // false.
        return static_cast<bool>(byId[id].find_child_by_attribute("animation", "name", anim));
    };
    for (const char* a : {"Left Idle", "Right Idle", "Animation 4"}) EXPECT_TRUE(hasAnim(type::Player, a)) << a;
    EXPECT_TRUE(hasAnim(type::KnockBackHazard, "Animation 1"));
    // as_bool also answers false when the attribute is absent, so this holds for a type that does
    // not mention pausable at all.
    EXPECT_FALSE(byId[type::MenuButton].attribute("pausable").as_bool()) << "the menu works while paused";
}

// The box drawn for a missing picture shows what the piece is: every type whose touch ends a
// walk or a flight (the player's and the planes' sheets react to them) in the hazards' look,
// nothing else; and the game's captions and notes as words, wherever a layout keeps them
// waiting (above the stage until a caption shows, at the notes' corner until its step comes).
TEST(ActorLooks, HazardsAndTheGamesWordsAreMarkedSo) {
    const GameData g = loadGameData(std::string(MW_SOURCE_DIR) + "/assets");
    std::set<int> hazards;
    for (const auto& [id, t] : g.actorTypes)
        if (t->look == Look::Hazard) hazards.insert(id);
    // Comparing whole sets catches both a hazard without the look and a harmless type that has it.
    EXPECT_EQ(hazards, (std::set<int>{type::KnockBackHazard, type::ChasingDog, type::BoulderHazard,
                                     names::actorType::FallingObstacle, names::actorType::EnemyBullet}))
        << "the knock-back, the dog, the boulder, the flight's obstacle, the enemy's bullet";
    int waiting = 0;
    for (const auto& [id, s] : g.scenes)
        for (const auto& a : s.actors) {
            // A placement is recognised only by its exact waiting position, so moving the captions
            // or notes in the layouts means changing these coordinates too.
            const bool caption = a.x == 56 && a.y == -243, note = a.x == 12 && a.y == -100;
            const ActorType& t = *g.actorTypes.at(a.type);
            if (!caption && !note) continue;
            ++waiting;
            const bool indicator = t.label == "Item held";  // item indicators wait in the notes' corner too
            // Works both ways: a caption or note must have the Words look, and an item indicator
            // must not.
            EXPECT_EQ(t.look == Look::Words, !indicator) << "scene " << id << ", actor " << a.number << " \"" << a.label << "\"";
        }
    // Keeps the loop from passing without checking anything, as it would if no placement matched
    // the two positions any more.
    EXPECT_GT(waiting, 200);
}

TEST_F(SheetDataTest, CreatedSheetsKnowTheirActorAndNames) {
    for (int id : {0, 53, 335, 778}) {
        // No actor and no engine are passed in, so construction, className and forwardMessage have
        // to work without either.
        auto s = Registry::instance().create(sheetFullName(id), nullptr, nullptr);
        ASSERT_TRUE(s) << id;
        EXPECT_EQ(s->className(), sheetClass(id));
        EXPECT_EQ(dynamic_cast<ActorScript*>(s.get())->actor, nullptr);
        // Nothing is asserted about the result; the test only needs the call to return with a null
        // actor.
        s->forwardMessage("anything");
    }
}

// The game's own data files (without the scene layouts) through the loader and the engine:
// an actor of every type gets its own sheet.
TEST(SheetDataLoadTest, EveryTypeGetsItsSheetInTheEngine) {
    registerGame();
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder; a leftover with the same name is removed first.
    fs::path root = fs::temp_directory_path() / ("mw-sheet-data-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    for (const char* f : {"game.xml", "resources.xml", "behaviors.xml", "scenes.xml"})
        fs::copy_file(fs::path(MW_SOURCE_DIR) / "assets/data" / f, root / "data" / f);
    GameData d = loadGameData(root.string());
    // The loaded data stays in memory, so the copies can go before the engine starts.
    fs::remove_all(root);
    ASSERT_EQ(d.actorTypes.size(), 215u);
    // The initial scene is reused as a stage: its own actors and events are cleared, so the actors
    // placed below are the only ones its definition lists.
    SceneDef& s = d.scenes.at(d.initScene);
    s.actors.clear();
    s.events.clear();
    int n = 0;
    for (const auto& [id, t] : d.actorTypes) {
        ActorPlacement p;
        // Numbers run from 0 without gaps, which lets the loop at the end fetch the actors with
        // getActor(i).
        p.number = n;
        p.type = id;
        // The increment comes after number was taken from n: actor 0 stands at 2000, actor 1 at
        // 2100, and n ends as the count of placements.
        p.x = 2000 + 100 * n++;  // far apart and out of view
        p.y = 2000;
        s.actors.push_back(p);
    }
    // Wide enough for the whole row: with 215 types the last actor stands at 23400 and the scene
    // is 24000 wide.
    s.width = 2000 + 100 * n + 500;
    s.height = 2500;
    Log::setEcho(false);
    // Cleared right before the engine is built, so the lines searched below come from this run
    // alone.
    Log::clear();
    // The data is moved away here; `s` refers into it and must not be used after this line.
    Engine e(std::move(d), nullptr);
    e.startUp(nullptr);
    e.loadInitialScene();
    for (const auto& line : Log::lines()) {
        EXPECT_EQ(line.find("Could not init Behavior"), std::string::npos) << line;
        EXPECT_EQ(line.find("Non-Existent Behavior ID"), std::string::npos) << line;
    }
    int checked = 0;
    for (int i = 0; i < n; ++i) {
        auto a = e.getActor(i);
        ASSERT_TRUE(a);
        ASSERT_FALSE(a->behaviors().empty());
        // The sheet is expected as the last behaviour in the actor's list, so this also fails if
        // something else is attached after it.
        EXPECT_EQ(a->behaviors().back()->script->className(), sheetClass(a->getType()->id));
        ++checked;
    }
    EXPECT_EQ(checked, 215);
    Log::setEcho(true);
}

}  // namespace
}  // namespace mw::test
