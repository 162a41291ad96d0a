/*
 * Checks loadGameData in two ways: on the intact fixture, whose values must come out as written or
 * defaulted, and on damaged copies of it. Each damaged case is a Broken row; the parameterised
 * fixture copies the data folder to a temporary directory, the test applies the row's edit, loads,
 * and compares the DataError with the row. The tables between cover the conversion of a single
 * value text and the names of attribute kinds. Rows search for exact text in the fixture's XML, so
 * reformatting those files can break tests here even when the loader is unchanged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/GameData.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using namespace mw;

namespace {

using mw::testfiles::readBytes;
using mw::testfiles::writeBytes;

const std::string kFixture = MW_FIXTURE_DIR;

// Returns a pointer into the list passed in, so it stays valid only as long as that list does;
// null when no entry has the name.
const AttachedBehavior* attached(const std::vector<AttachedBehavior>& list, const std::string& name) {
    for (const auto& b : list)
        if (b.name == name) return &b;
    return nullptr;
}

std::string attrText(const AttachedBehavior& b, const std::string& name) {
    for (const auto& [n, v] : b.attributes)
        if (n == name) return v;
    return "<missing>";
}

// Points into g. The tests read through the result without checking it, so the name must be one
// the fixture declares.
const GameAttributeDef* gameAttr(const GameData& g, const std::string& name) {
    for (const auto& a : g.attributes)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace

TEST(DataLoader, FixtureLoadsWithItsCountsAndValues) {
    GameData g = loadGameData(kFixture);
    EXPECT_EQ(g.root, kFixture);
    EXPECT_EQ(g.stageWidth, 480);
    EXPECT_EQ(g.stageHeight, 320);
    EXPECT_EQ(g.initScene, 1);
    EXPECT_EQ(g.sceneOrder, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(g.actorTypes.size(), 4u);
    EXPECT_EQ(g.sounds.size(), 3u);
    EXPECT_EQ(g.fonts.size(), 1u);
    EXPECT_EQ(g.backgrounds.size(), 2u);
    EXPECT_EQ(g.behaviors.size(), 10u);
    EXPECT_EQ(g.groups.size(), 3u);
    EXPECT_EQ(g.atlases, (std::vector<int>{0, 1}));
    EXPECT_EQ(g.attributes.size(), 10u);

    // game attributes: whole numbers load as integers, the rest by their kind
    EXPECT_EQ(gameAttr(g, "Saved")->initial.kind(), ValueKind::Int);
    EXPECT_EQ(gameAttr(g, "Step Size")->initial.kind(), ValueKind::Number);
    EXPECT_EQ(gameAttr(g, "Step Size")->initial.numeric(), 2.5);
    EXPECT_EQ(gameAttr(g, "Got Map")->initial.kind(), ValueKind::Bool);
    EXPECT_TRUE(gameAttr(g, "Got Map")->initial.truthy());
    // A text attribute may hold null rather than an empty text; its declared kind is still Text.
    EXPECT_TRUE(gameAttr(g, "where am i")->initial.isNull());
    EXPECT_EQ(gameAttr(g, "where am i")->kind, AttrKind::Text);
    // The bar separates items in a list value, but in a text it is an ordinary character and must
    // survive.
    EXPECT_EQ(gameAttr(g, "Greeting")->initial.optText(), "Hello, \"you\" / a|b");
    ASSERT_TRUE(gameAttr(g, "Inventory")->initial.isList());
    EXPECT_EQ(gameAttr(g, "Inventory")->initial.list()->size(), 2u);
    EXPECT_EQ(gameAttr(g, "Inventory")->initial.list()->at(1).optText(), "Map/1");
    EXPECT_TRUE(gameAttr(g, "Empty List")->initial.list()->empty());
    EXPECT_EQ(gameAttr(g, "Anything")->initial.kind(), ValueKind::Int);
    EXPECT_EQ(gameAttr(g, "Anything Else")->initial.optText(), "seven");

    // Collisions count in both directions: the fixture pairs group 0 with 2, and asking for 2 and
    // 0 finds it. Group 0 does not collide with itself here.
    EXPECT_TRUE(g.groupsCollide(0, 1));
    EXPECT_TRUE(g.groupsCollide(2, 0));
    EXPECT_FALSE(g.groupsCollide(1, 2));
    EXPECT_FALSE(g.groupsCollide(0, 0));

    const ActorType& player = *g.actorTypes.at(0);
    EXPECT_EQ(player.name, "Player");
    EXPECT_EQ(player.sprite, 0);  // defaults to the id
    EXPECT_EQ(player.width, 24);
    EXPECT_EQ(player.animations.size(), 4u);
    EXPECT_EQ(player.defaultAnimation, "Right Idle");
    // -1 means the type has no event snippet; otherwise the id is a key into g.behaviors, as the
    // crate's shows below.
    EXPECT_EQ(player.eventSnippetId, -1);
    EXPECT_EQ(player.look, Look::Piece);  // the default
    const ActorType& crate = *g.actorTypes.at(53);
    EXPECT_EQ(crate.physicsMode, 0);
    EXPECT_FALSE(crate.ignoreGravity);
    EXPECT_FALSE(crate.fixedRotation);
    EXPECT_EQ(crate.mass, 2);
    EXPECT_EQ(crate.restitution, 0.25);
    EXPECT_EQ(g.behaviors.at(crate.eventSnippetId).className, "scripts.ActorEvents_53");
    const ActorType& sign = *g.actorTypes.at(74);
    EXPECT_EQ(sign.physicsMode, 2);
    EXPECT_EQ(sign.sprite, 740);
    EXPECT_TRUE(sign.pausable);
    const ActorType& hazard = *g.actorTypes.at(77);
    EXPECT_EQ(hazard.label, "Hazard");  // defaults to the name
    EXPECT_EQ(hazard.physicsMode, 1);
    EXPECT_TRUE(hazard.sensor);
    EXPECT_EQ(hazard.look, Look::Hazard);
    ASSERT_EQ(hazard.behaviors.size(), 1u);
    EXPECT_EQ(hazard.behaviors[0].name, "Always Simulate");

    EXPECT_EQ(g.sounds.at(676)->path(), "music/sound-676.ogg");
    EXPECT_EQ(g.sounds.at(436)->path(), "sfx/sound-436.ogg");
    EXPECT_EQ(g.sounds.at(436)->durationMs, 300);
    EXPECT_EQ(g.sounds.at(12)->durationMs, 1000);
    EXPECT_EQ(g.backgrounds.at(161).frames, 2);

    // Lookup by name is exact: the lower case spelling below finds nothing and gives null.
    const BehaviorDef* score = g.behaviorByName("Score Manager");
    ASSERT_TRUE(score);
    EXPECT_FALSE(score->actorType);
    ASSERT_TRUE(score->findAttr("Persistent?"));
    EXPECT_EQ(score->findAttr("Persistent?")->kind, AttrKind::Boolean);
    EXPECT_EQ(score->findAttr("Score Font")->kind, AttrKind::Font);
    EXPECT_EQ(score->findAttr("Nope"), nullptr);
    EXPECT_EQ(g.behaviorByName("score manager"), nullptr);

    const SceneDef& room = g.scenes.at(1);
    EXPECT_EQ(room.name, "Fixture Room");
    EXPECT_TRUE(room.hasLayout);
    EXPECT_EQ(room.file, "scene-1.xml");
    EXPECT_EQ(room.background, 160);
    EXPECT_TRUE(room.events.empty());
    ASSERT_EQ(room.actors.size(), 3u);
    EXPECT_EQ(room.actors[0].type, 0);
    EXPECT_EQ(room.actors[2].layer, Layer::Back);
    EXPECT_EQ(room.actors[2].label, "Exit sign");
    // Regions and actors are indexed by position in these lists. Their number is separate: below,
    // the street's third actor has number 5 and its second region number 3.
    ASSERT_EQ(room.regions.size(), 3u);
    EXPECT_EQ(room.regions[1].x, 440);
    EXPECT_EQ(room.regions[2].label, "Rug");
    ASSERT_TRUE(attached(room.behaviors, "Score Manager"));
    EXPECT_EQ(attrText(*attached(room.behaviors, "Score Manager"), "Persistent?"), "true");
    const auto* walk = attached(room.actors[0].behaviors, "2 Way Horizontal Movement");
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->enabled);
    EXPECT_EQ(attrText(*walk, "Speed"), "15");
    EXPECT_EQ(attrText(*walk, "Right Animation (Idle)"), "Right Idle");

    const SceneDef& street = g.scenes.at(2);
    EXPECT_EQ(street.width, 960);
    EXPECT_EQ(street.gravityY, 20);
    // A behaviour that is attached but switched off stays in the list with enabled false rather
    // than being left out.
    EXPECT_FALSE(attached(street.actors[0].behaviors, "2 Way Horizontal Movement")->enabled);
    EXPECT_EQ(street.actors[1].layer, Layer::Middle);
    EXPECT_EQ(street.actors[2].number, 5);
    EXPECT_FALSE(street.actors[2].drawing);
    EXPECT_EQ(street.actors[2].scaleY, 0.5);
    EXPECT_EQ(street.regions[1].number, 3);

    const SceneDef& menu = g.scenes.at(3);
    EXPECT_EQ(menu.width, 480);
    EXPECT_EQ(menu.background, -1);
    EXPECT_EQ(menu.actors.size(), 2u);

    // This scene is named in scenes.xml but has no layout, so it comes out at the stage's 480 by
    // 320 and has no actors.
    const SceneDef& empty = g.scenes.at(4);
    EXPECT_FALSE(empty.hasLayout);
    EXPECT_EQ(empty.name, "Fixture Empty");
    EXPECT_EQ(empty.width, 480);
    EXPECT_EQ(empty.height, 320);
    EXPECT_TRUE(empty.actors.empty());
}

TEST(DataLoader, TrailingSlashOnTheRootIsAccepted) {
    EXPECT_EQ(loadGameData(kFixture + "/").scenes.size(), 4u);
}

// One row of the conversion table: a value's text as it stands in the data files, the kind it is
// declared with, and the value it must give.
struct Conversion {
    AttrKind kind;
    std::string text;
    ValueKind expectKind;  // ValueKind::None here: the text is refused
    std::string expectText;
};

TEST(DataLoader, ValueTextsConvertByTheirKind) {
    // The value decides between Int and Number, not its spelling, so "4.0" gives Int 4. An empty
    // text is refused for a number, gives null for an actor type, an empty list for a list and an
    // empty text for text. In a list each bar separates two items, so "a||b|" has four, two of
    // them empty. Any gives a number or boolean where the text reads as one, and otherwise text.
    const std::vector<Conversion> table = {
        {AttrKind::Number, "0", ValueKind::Int, "0"},
        {AttrKind::Number, "-3", ValueKind::Int, "-3"},
        {AttrKind::Number, "2.5", ValueKind::Number, "2.5"},
        {AttrKind::Number, "4.0", ValueKind::Int, "4"},
        {AttrKind::Number, "", ValueKind::None, ""},
        {AttrKind::Number, "12px", ValueKind::None, ""},
        {AttrKind::Number, " 1", ValueKind::None, ""},
        {AttrKind::Number, "nan", ValueKind::None, ""},
        {AttrKind::Number, "inf", ValueKind::None, ""},
        {AttrKind::Boolean, "true", ValueKind::Bool, "true"},
        {AttrKind::Boolean, "false", ValueKind::Bool, "false"},
        {AttrKind::Boolean, "True", ValueKind::None, ""},
        {AttrKind::Boolean, "1", ValueKind::None, ""},
        {AttrKind::Text, "", ValueKind::Text, ""},
        {AttrKind::Text, "Left Idle", ValueKind::Text, "Left Idle"},
        {AttrKind::ActorType, "", ValueKind::Null, "null"},
        {AttrKind::ActorType, "626", ValueKind::Int, "626"},
        {AttrKind::Sound, "x", ValueKind::None, ""},
        {AttrKind::Font, "2.5", ValueKind::None, ""},
        {AttrKind::Actor, "36", ValueKind::Int, "36"},
        {AttrKind::List, "", ValueKind::List, "[]"},
        {AttrKind::List, "Key/1|Map/1", ValueKind::List, "[Key/1,Map/1]"},
        {AttrKind::List, "a||b|", ValueKind::List, "[a,,b,]"},
        {AttrKind::Any, "7", ValueKind::Int, "7"},
        {AttrKind::Any, "0.25", ValueKind::Number, "0.25"},
        {AttrKind::Any, "true", ValueKind::Bool, "true"},
        {AttrKind::Any, "seven", ValueKind::Text, "seven"},
        {AttrKind::Any, "", ValueKind::Text, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::string(attrKindName(c.kind)) + " \"" + c.text + "\"");
        if (c.expectKind == ValueKind::None) {
            // A bad text is reported here as std::invalid_argument; through loadGameData the same
            // trouble arrives as a DataError with file and element, as AttrOfWrongKind below
            // shows.
            EXPECT_THROW(valueFromData(c.kind, c.text), std::invalid_argument);
            continue;
        }
        Value v = valueFromData(c.kind, c.text);
        EXPECT_EQ(v.kind(), c.expectKind);
        EXPECT_EQ(v.text(), c.expectText);
    }
}

// Goes from kind to name and back, so each name attrKindName writes has to be one parseAttrKind
// reads. A kind added to the enum must be added to this list by hand.
TEST(DataLoader, KindNamesRoundTrip) {
    for (auto k : {AttrKind::Number, AttrKind::Boolean, AttrKind::Text, AttrKind::Actor, AttrKind::ActorType,
                   AttrKind::Font, AttrKind::Sound, AttrKind::List, AttrKind::Any})
        EXPECT_EQ(parseAttrKind(attrKindName(k)), k);
    // Names are matched exactly: a capital letter or a space gives an empty result, not a near
    // match.
    EXPECT_FALSE(parseAttrKind("Number"));
    EXPECT_FALSE(parseAttrKind("actor type"));
}

// ---- broken data: each case edits a copy of the fixture and names the error it must give

struct Broken {
    // Becomes part of the test's name and of the temporary directory's, so each row needs its own,
    // made of letters and digits.
    const char* name;
    // Given relative to data. With from null it need not exist yet: LayoutNotInScenes adds
    // scene-9.xml this way.
    const char* file;          // the file edited
    const char* from;          // text replaced (must occur exactly once); null: `to` is the whole file
    const char* to;
    const char* errorFile;     // the file the error names
    // The element as it reads after the edit: FractionalId expects the actor with n 1.5, not 1.
    // Empty when the error concerns the file as a whole.
    const char* element;
    const char* problem;       // the problem starts with this
};

// GoogleTest finds this overload by the argument's type and prints the case name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

// Gives each case a private copy of the data under root, so edits do not touch the fixture itself
// and cases cannot disturb each other.
class DataLoaderBroken : public ::testing::TestWithParam<Broken> {
protected:
    void SetUp() override {
        std::string name = GetParam().name;
        // The process id and the case name keep runs going on at the same time out of each other's
        // directory.
        root = fs::temp_directory_path() / ("mw-data-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an interrupted run with the same process id may have left; a leftover file
        // would otherwise make the copy fail.
        fs::remove_all(root);
        // root has to exist first: the recursive copy creates data itself but not the directories
        // above it.
        fs::create_directories(root);
        fs::copy(fs::path(kFixture) / "data", root / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// The row is applied in one of three ways: from and to replace a piece of text, to alone writes
// the whole file, and neither deletes it, as in MissingFile. The load then has to stop with a
// DataError that matches the row.
TEST_P(DataLoaderBroken, StopsWithFileElementAndProblem) {
    const Broken& c = GetParam();
    const fs::path target = root / "data" / c.file;
    if (c.from == nullptr) {
        if (c.to == nullptr) fs::remove(target);
        else writeBytes(target, c.to);
    } else {
        std::string text = readBytes(target);
        size_t at = text.find(c.from);
        // The ASSERTs guard the row rather than the loader: text that is absent would leave the
        // data intact, and text that occurs twice could change a different element from the one
        // the row expects.
        ASSERT_NE(at, std::string::npos) << "fixture lacks: " << c.from;
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "fixture has twice: " << c.from;
        text.replace(at, std::strlen(c.from), c.to);
        writeBytes(target, text);
    }
    try {
        loadGameData(root.string());
        // Reached when the damage went unnoticed. An exception of another type is not caught here
        // and fails the test through GoogleTest.
        FAIL() << "loaded without an error";
    } catch (const DataError& e) {
        const std::string file = (root / "data" / c.errorFile).string();
        EXPECT_EQ(e.file, file);
        EXPECT_EQ(e.element, c.element);
        // rfind with position 0 is a starts-with test, so a row may leave off the end of the
        // message: FractionalId stops before the quoted value.
        EXPECT_EQ(e.problem.rfind(c.problem, 0), 0u) << e.problem;
        // what() joins the parts with a colon and a space and drops the element when it is empty,
        // so a whole-file error is just the file and the problem.
        EXPECT_EQ(std::string(e.what()),
                  file + ": " + (e.element.empty() ? "" : e.element + ": ") + e.problem);
        // Values from the data are quoted in messages, so a raw line break in one could split the
        // message. NewlineInANumber passes one in as a character reference, because XML turns a
        // literal line break in an attribute into a space.
        EXPECT_EQ(std::string(e.what()).find_first_of("\n\r"), std::string::npos) << "more than one line";
    }
}

// The last argument turns a row's name into the test's name. In MalformedXml the closing scenes
// tag meets a scene still open, and column 3 is where the tag's name begins after its two opening
// characters. StrayTextOverTwoLines splits its string after \x01 because the a of "again" is a hex
// digit and would join the escape. In StrayTextCutWithinALetter 29 digits come before two letters
// of two bytes each in UTF-8; the expected text ends after the digits, so the cut must not leave
// half a letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataLoaderBroken,
    ::testing::Values(
        Broken{"MalformedXml", "scenes.xml", nullptr,
               "<scenes>\n  <scene id=\"1\" name=\"Fixture Room\">\n</scenes>\n", "scenes.xml", "",
               "malformed XML at line 3, column 3"},
        Broken{"NotXmlAtAll", "scene-3.xml", nullptr, "", "scene-3.xml", "", "malformed XML at line 1"},
        Broken{"MissingFile", "behaviors.xml", nullptr, nullptr, "behaviors.xml", "", "cannot read the file"},
        Broken{"WrongRoot", "behaviors.xml", nullptr, "<behaviours/>", "behaviors.xml", "<behaviours>",
               "the root element must be <behaviors>"},
        Broken{"MissingRequired", "scenes.xml", "<scene id=\"2\" name=\"Fixture Street\"/>", "<scene id=\"2\"/>",
               "scenes.xml", "<scene id=\"2\">", "missing attribute \"name\""},
        Broken{"NonNumericNumber", "scene-1.xml", "x=\"300\"", "x=\"3OO\"", "scene-1.xml", "<actor n=\"1\">",
               "attribute \"x\" is not a number: \"3OO\""},
        Broken{"FractionalId", "scene-1.xml", "<actor n=\"1\"", "<actor n=\"1.5\"", "scene-1.xml",
               "<actor n=\"1.5\">", "attribute \"n\" is not a whole number"},
        Broken{"UnknownAttribute", "resources.xml", "label=\"Crate\"", "lable=\"Crate\"", "resources.xml",
               "<actortype id=\"53\">", "unknown attribute \"lable\""},
        Broken{"RepeatedAttribute", "scene-1.xml", "x=\"300\"", "x=\"300\" x=\"301\"", "scene-1.xml",
               "<actor n=\"1\">", "attribute \"x\" given twice"},
        Broken{"UnknownElement", "scene-3.xml", "</scene>", "<actr n=\"2\" type=\"74\" x=\"0\" y=\"0\"/></scene>",
               "scene-3.xml", "<actr n=\"2\">", "unknown element inside <scene id=\"3\">"},
        Broken{"StrayText", "scene-3.xml", "</scene>", "oops</scene>", "scene-3.xml", "<scene id=\"3\">",
               "unexpected text \"oops\""},
        // values are quoted escaped, so every message stays on one line
        Broken{"StrayTextOverTwoLines", "scene-3.xml", "</scene>", "oops\n\x01" "again</scene>", "scene-3.xml",
               "<scene id=\"3\">", "unexpected text \"oops\\n\\x01again\""},
        Broken{"NewlineInANumber", "game.xml", "initScene=\"1\"", "initScene=\"1&#10;112\"", "game.xml", "<game>",
               "attribute \"initScene\" is not a whole number: \"1\\n112\""},
        Broken{"QuoteBackslashAndTabInAnId", "scene-3.xml", "<actor n=\"1\"", "<actor n=\"1&quot;\\&#9;\"",
               "scene-3.xml", "<actor n=\"1\\\"\\\\\\t\">", "attribute \"n\" is not a whole number"},
        Broken{"StrayTextCutWithinALetter", "scene-3.xml", "</scene>",
               "12345678901234567890123456789\u00e9\u00e9</scene>", "scene-3.xml", "<scene id=\"3\">",
               "unexpected text \"12345678901234567890123456789...\""},
        Broken{"DuplicateActorNumber", "scene-3.xml", "<actor n=\"1\"", "<actor n=\"0\"", "scene-3.xml",
               "<actor n=\"0\">", "duplicate actor number"},
        Broken{"DuplicateRegionNumber", "scene-1.xml", "<region n=\"2\"", "<region n=\"1\"", "scene-1.xml",
               "<region n=\"1\">", "duplicate region number"},
        Broken{"DuplicateSceneId", "scenes.xml", "<scene id=\"4\"", "<scene id=\"3\"", "scenes.xml",
               "<scene id=\"3\">", "duplicate scene id"},
        Broken{"DuplicateSceneName", "scenes.xml", "name=\"Fixture Empty\"", "name=\"Fixture Menu\"",
               "scenes.xml", "<scene id=\"4\">", "duplicate scene name"},
        Broken{"DuplicateActorTypeId", "resources.xml", "<actortype id=\"77\"", "<actortype id=\"74\"",
               "resources.xml", "<actortype id=\"74\">", "duplicate actor type id"},
        Broken{"DuplicateBehaviourName", "behaviors.xml", "name=\"ActorEvents_77\"", "name=\"ActorEvents_74\"",
               "behaviors.xml", "<behavior id=\"1077\">", "duplicate behaviour name"},
        Broken{"DuplicateGameAttribute", "game.xml", "name=\"Got Map\"", "name=\"Saved\"", "game.xml",
               "<attribute name=\"Saved\">", "duplicate attribute name"},
        Broken{"LayoutIdDisagreesWithFile", "scene-3.xml", "<scene id=\"3\"", "<scene id=\"2\"", "scene-3.xml",
               "<scene id=\"2\">", "id 2 does not match the file name scene-3.xml"},
        Broken{"LayoutNotInScenes", "scene-9.xml", nullptr, "<scene id=\"9\"/>", "scene-9.xml", "<scene id=\"9\">",
               "scene 9 is not in scenes.xml"},
        Broken{"LayoutFileNameNotAnId", "scene-03.xml", nullptr, "<scene id=\"3\"/>", "scene-03.xml", "",
               "a layout file must be named scene-<scene id>.xml"},
        Broken{"UnknownActorType", "scene-1.xml", "type=\"53\"", "type=\"999\"", "scene-1.xml", "<actor n=\"1\">",
               "unknown actor type 999"},
        Broken{"UnknownBehaviour", "scene-1.xml", "<behavior name=\"Inventory\">", "<behavior name=\"Inventroy\">",
               "scene-1.xml", "<behavior name=\"Inventroy\">", "no behaviour named \"Inventroy\" in behaviors.xml"},
        Broken{"UndeclaredAttr", "scene-1.xml", "<attr name=\"Speed\"", "<attr name=\"Sped\"", "scene-1.xml",
               "<attr name=\"Sped\">", "\"2 Way Horizontal Movement\" declares no attribute \"Sped\""},
        Broken{"AttrOfWrongKind", "scene-1.xml", "value=\"15\"", "value=\"fast\"", "scene-1.xml",
               "<attr name=\"Speed\">", "value \"fast\" is not a number"},
        Broken{"SceneBehaviourOnAnActor", "scene-2.xml", "<behavior name=\"Face Target\">",
               "<behavior name=\"Background Music\">", "scene-2.xml", "<behavior name=\"Background Music\">",
               "\"Background Music\" is a scene behaviour"},
        Broken{"BehaviourAttachedTwice", "scene-3.xml", "</scene>",
               "<behavior name=\"Score Manager\"/><behavior name=\"Score Manager\"/></scene>", "scene-3.xml",
               "<behavior name=\"Score Manager\">", "behaviour attached twice"},
        Broken{"UnknownActorTypeValue", "scene-2.xml", "value=\"53\"", "value=\"54\"", "scene-2.xml",
               "<attr name=\"Bullet Type\">", "no actor type 54"},
        Broken{"UnknownSoundValue", "scene-2.xml", "value=\"676\"", "value=\"677\"", "scene-2.xml",
               "<attr name=\"Music to Play\">", "no sound 677"},
        Broken{"UnknownActorValue", "scene-2.xml", "<attr name=\"Target Actor\" value=\"0\"/>",
               "<attr name=\"Target Actor\" value=\"7\"/>", "scene-2.xml", "<attr name=\"Target Actor\">",
               "no actor 7 in this scene"},
        Broken{"GroupNotInGame", "resources.xml", "physics=\"0\" group=\"2\"", "physics=\"0\" group=\"7\"",
               "resources.xml", "<actortype id=\"53\">", "group 7 is not in game.xml"},
        Broken{"EventSnippetNamesNoRecord", "resources.xml", "eventsnippetid=\"1053\"", "eventsnippetid=\"1999\"",
               "resources.xml", "<actortype id=\"53\">", "eventsnippetid 1999 names no record of behaviors.xml"},
        Broken{"PhysicsOutOfRange", "resources.xml", "physics=\"2\"", "physics=\"3\"", "resources.xml",
               "<actortype id=\"74\">", "physics must be 0, 1 or 2"},
        Broken{"UnknownLook", "resources.xml", "look=\"hazard\"", "look=\"scary\"", "resources.xml",
               "<actortype id=\"77\">", "look must be piece, words or hazard"},
        Broken{"UnknownLayer", "scene-1.xml", "layer=\"back\"", "layer=\"rear\"", "scene-1.xml", "<actor n=\"2\">",
               "layer must be front, middle or back"},
        Broken{"UnknownBackground", "scene-1.xml", "background=\"160\"", "background=\"9\"", "scene-1.xml",
               "<scene id=\"1\">", "no background 9 in resources.xml"},
        Broken{"InitSceneUnknown", "game.xml", "initScene=\"1\"", "initScene=\"99\"", "game.xml", "<game>",
               "initScene 99 is not a scene of scenes.xml"},
        Broken{"CollisionWithUnknownGroup", "game.xml", "<collide a=\"0\" b=\"2\"/>", "<collide a=\"0\" b=\"5\"/>",
               "game.xml", "<collide a=\"0\" b=\"5\">", "no group 5 in <groups>"},
        Broken{"BadBooleanInitialValue", "game.xml", "name=\"Come from left\" kind=\"boolean\" value=\"false\"",
               "name=\"Come from left\" kind=\"boolean\" value=\"no\"", "game.xml",
               "<attribute name=\"Come from left\">", "value \"no\" is not true or false"},
        Broken{"UnknownKind", "behaviors.xml", "name=\"Facing\" kind=\"number\"", "name=\"Facing\" kind=\"angle\"",
               "behaviors.xml", "<attribute name=\"Facing\">", "unknown kind \"angle\""},
        Broken{"NoneOnANumber", "game.xml", "name=\"Saved\" kind=\"number\" value=\"0\"",
               "name=\"Saved\" kind=\"number\" none=\"true\"", "game.xml", "<attribute name=\"Saved\">",
               "none=\"true\" is only for kind=\"text\""}),
    [](const auto& info) { return std::string(info.param.name); });
