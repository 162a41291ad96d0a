/*
 * Checks the game's fixed settings and the three things its catalogue supplies: controls, scene
 * names and resource paths. Constructing a MyAssets with an engine defines the controls, while
 * loadScenes and loadResources fill a map handed to them and work without an engine. Both report
 * their progress to the shared Data instance, whose history the tests read back step by step. That
 * history outlives a test, so those that count it clear it first and again at the end. The last
 * test runs the same parts in order through Engine::startUp.
 */
#include "shell/MyAssets.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "common/Registration.h"
#include "engine/Engine.h"

namespace mw {
namespace {

TEST(MyAssets, ConfigurationValues) {
    EXPECT_EQ(MyAssets::stageWidth, 480);
    EXPECT_EQ(MyAssets::stageHeight, 320);
    EXPECT_TRUE(MyAssets::landscape);
    EXPECT_FALSE(MyAssets::autorotate);
    EXPECT_TRUE(MyAssets::stretchToFit);
    EXPECT_FALSE(MyAssets::scaleToFit1);
    EXPECT_FALSE(MyAssets::scaleToFit2);
    EXPECT_FALSE(MyAssets::scaleToFit3);
    EXPECT_EQ(MyAssets::scaleMode, 0);
    EXPECT_FALSE(MyAssets::startInFullScreen);
    EXPECT_EQ(MyAssets::maxScale, 1.0);
    EXPECT_EQ(MyAssets::gameScale, 1.0);
    // The member and the function of nearly the same name must agree on the image folder, which is
    // also the one in the resource paths further down.
    EXPECT_EQ(MyAssets::gameImageBase, "1x");
    EXPECT_EQ(MyAssets::imageBase(), "1x");
    EXPECT_FALSE(MyAssets::always1x);
    EXPECT_TRUE(MyAssets::antialias);
    EXPECT_EQ(MyAssets::initSceneID, 112);
    EXPECT_EQ(MyAssets::physicsMode, 0);
    EXPECT_TRUE(MyAssets::releaseMode);
    EXPECT_FALSE(MyAssets::showConsole);
    EXPECT_FALSE(MyAssets::debugDraw);
    EXPECT_TRUE(MyAssets::adPositionBottom);
    EXPECT_FALSE(MyAssets::disableBackButton);
    for (const std::string* id : {&MyAssets::whirlID, &MyAssets::mochiID, &MyAssets::cpmstarID,
                                  &MyAssets::newgroundsID, &MyAssets::newgroundsKey})
        EXPECT_EQ(*id, "");
}

// The least data an engine gets here: one scene, under the id that initSceneID names.
GameData smallData() {
    GameData d;
    SceneDef s;
    s.id = 112;
    s.name = "Android Splash Screen";
    d.scenes[112] = s;
    d.sceneOrder = {112};
    return d;
}

TEST(MyAssets, DefinesItsControlsAfterTheEnginesOwn) {
    Engine engine(smallData(), nullptr);
    engine.input().defineControl("iSHIFT", {16});
    engine.input().defineControl("iCTRL", {17});
    // The object is made only for what its constructor does to the engine's input.
    MyAssets catalogue(&engine);
    const std::vector<std::pair<std::string, std::vector<int>>> expected = {
        {"iSHIFT", {16}}, {"iCTRL", {17}}, {"up", {38}}, {"down", {40}}, {"left", {37}}, {"right", {39}},
        {"Space", {32}}, {"action2", {88}}, {"enter", {13}}, {"dog run", {65}},
    };
    // Compares a list, not a map, so the order counts as well as the key codes: the two defined
    // beforehand stay in front and the catalogue's eight follow.
    EXPECT_EQ(engine.input().controls(), expected);
}

TEST(MyAssets, ControlsAreSeparateAndExact) {
    Engine engine(smallData(), nullptr);
    MyAssets catalogue(&engine);
    MyAssets again(&engine);  // defining twice replaces, never duplicates
    EXPECT_EQ(engine.input().controls().size(), 8u);
    engine.input().simulateKeyPress("left");
    for (const char* other : {"right", "up", "down", "Space", "action2", "enter", "dog run"})
        EXPECT_FALSE(engine.input().isKeyDown(other)) << other;
    EXPECT_TRUE(engine.input().isKeyDown("left"));
    engine.input().simulateKeyPress("space");  // not a control: letter case counts
    EXPECT_FALSE(engine.input().isKeyDown("Space"));
}

TEST(MyAssets, SceneTableAndItsProgress) {
    Data::instance().clearHistory();
    std::map<int, std::string> scenes;
    // The null engine is enough here, as loading the names only touches the map and the progress
    // history.
    MyAssets(nullptr).loadScenes(scenes);
    ASSERT_EQ(scenes.size(), 94u);
    EXPECT_EQ(scenes[45], "Map");
    EXPECT_EQ(scenes[81], "prison key");
    EXPECT_EQ(scenes[3], "pening Statement");
    EXPECT_EQ(scenes[30], "Credtis");
    EXPECT_EQ(scenes[93], "Skyscarper cops");
    EXPECT_EQ(scenes[112], "Android Splash Screen");
    // Looked up with count, because operator[] would add an empty entry for an id that is not
    // there.
    for (int missing : {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 19, 48, 50, 51, 52})
        EXPECT_EQ(scenes.count(missing), 0u) << missing;

    const auto& p = Data::instance().history();
    ASSERT_EQ(p.size(), 94u);
    // The counts follow from 90 + 10 * i / 94 rounded down. Registrations 0 to 9 give 90 and
    // number 10 gives 100 / 94, so 91. They add up to 94, one report for each scene.
    const int counts[10] = {10, 9, 10, 9, 9, 10, 9, 10, 9, 9};  // how many of 90, 91, ..., 99
    size_t i = 0;
    for (int v = 0; v < 10; ++v)
        for (int n = 0; n < counts[v]; ++n, ++i) EXPECT_EQ(p[i], 90 + v) << "registration " << i;
    // Number 47 is the exact half: 470 / 94 = 5 with nothing left over, so 95 starts right here,
    // at the scene with id 70.
    EXPECT_EQ(p[47], 95);
    EXPECT_EQ(MyAssets::sceneTable()[47].first, 70);
    Data::instance().clearHistory();
}

// The scene names are held twice, in the XML file and in the code's table, and a change to an id
// or name in one must be made in the other. Comparing whole maps also catches a scene that only
// one of them has.
TEST(MyAssets, ScenesFileAgreesWithTheTable) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(MW_SOURCE_DIR "/assets/data/scenes.xml"));
    std::map<int, std::string> names;
    for (auto s : doc.child("scenes").children("scene")) names[s.attribute("id").as_int()] = s.attribute("name").value();
    std::map<int, std::string> table(MyAssets::sceneTable().begin(), MyAssets::sceneTable().end());
    EXPECT_EQ(names, table);
}

TEST(MyAssets, ResourceKeysPathsAndProgress) {
    Data::instance().clearHistory();
    AssetMap assets;
    MyAssets(nullptr).loadResources(assets);
    ASSERT_EQ(assets.size(), 293u);
    int strips = 0, frames = 0;
    for (const auto& [key, e] : assets.entries()) {
        if (e.path.find("/sprite-") != std::string::npos) ++strips;
        if (e.path.find("/background-") != std::string::npos) ++frames;
    }
    // The 229 strips and 61 background frames make 290. The other three of the 293 are the tileset
    // and the font's two files.
    EXPECT_EQ(strips, 229);
    EXPECT_EQ(frames, 61);

    // A key is the file name without its kind, so sprite-1-0.png becomes 1-0.png. Sprites,
    // backgrounds, tilesets and fonts therefore share one set of keys, and two kinds with the same
    // number and ending would collide.
    const struct { const char* key; const char* path; bool text; } rows[] = {
        {"1-0.png", "assets/graphics/1x/sprite-1-0.png", false},
        {"1-4.png", "assets/graphics/1x/sprite-1-4.png", false},
        {"2.png", "assets/graphics/1x/tileset-2.png", false},
        {"23.fnt", "assets/graphics/1x/font-23.fnt", true},
        {"23.png", "assets/graphics/1x/font-23.png", false},
        {"160-3.png", "assets/graphics/1x/background-160-3.png", false},
        {"765-4.png", "assets/graphics/1x/background-765-4.png", false},
        {"655-1.png", "assets/graphics/1x/sprite-655-1.png", false},
        {"655-2.png", "assets/graphics/1x/sprite-655-2.png", false},
        {"464-3.png", "assets/graphics/1x/sprite-464-3.png", false},
        {"777-0.png", "assets/graphics/1x/background-777-0.png", false},
    };
    for (const auto& r : rows) {
        const AssetEntry* e = assets.find(r.key);
        ASSERT_NE(e, nullptr) << r.key;
        EXPECT_EQ(e->path, r.path);
        EXPECT_EQ(e->text, r.text) << r.key;
    }
    // Frame numbers need not start at 0: 655 has frames 1 and 2 only. The others are one past the
    // last frame.
    for (const char* absent : {"655-0.png", "655-3.png", "1-5.png", "160-4.png", "765-5.png"})
        EXPECT_FALSE(assets.has(absent)) << absent;

    const auto& p = Data::instance().history();
    ASSERT_EQ(p.size(), 293u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(p[k], 15) << k;
    // The marks fit 15 + 25 * step / 284 rounded down. Step 57 gives 1425 / 284, just over 5, so
    // 20; step 283 is still 39 and step 284 is the first to reach 40. The steps after it stay at
    // 40, as 292 only gives 25.7.
    const struct { int step, progress; } marks[] = {
        {8, 15}, {12, 16}, {57, 20}, {171, 30}, {233, 35}, {237, 35}, {283, 39}, {284, 40}, {289, 40}, {292, 40},
    };
    for (const auto& m : marks) EXPECT_EQ(p[m.step], m.progress) << "step " << m.step;
    for (size_t k = 1; k < p.size(); ++k) EXPECT_GE(p[k], p[k - 1]);
    Data::instance().clearHistory();
}

TEST(MyAssets, EngineStartUpRunsTheWholeLoadingSequence) {
    Data::instance().clearHistory();
    // Must come before startUp, which finds the catalogue by its registered name.
    registerCatalogue();
    Engine engine(smallData(), nullptr);
    engine.startUp(nullptr);  // creates "scripts.MyAssets" by name
    const auto& p = Data::instance().history();
    // In order: three reports (0, 5, 15), one for each resource, two more (65, 90), one for each
    // scene and the closing 100. The offsets below follow from this, so 3 + 292 is the last
    // resource and 3 + 295 the first scene.
    ASSERT_EQ(p.size(), 3u + 293u + 2u + 94u + 1u);
    EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 4), (std::vector<int>{0, 5, 15, 15}));
    EXPECT_EQ(p[3 + 292], 40);
    EXPECT_EQ(p[3 + 293], 65);
    EXPECT_EQ(p[3 + 294], 90);
    EXPECT_EQ(p[3 + 295], 90);
    EXPECT_EQ(p[p.size() - 2], 99);
    EXPECT_EQ(p.back(), 100);
    // Two from the engine itself and eight from the catalogue, with the engine's first.
    EXPECT_EQ(engine.input().controls().size(), 10u);
    EXPECT_EQ(engine.input().controls()[0].first, "iSHIFT");
    EXPECT_EQ(engine.input().controls()[1].first, "iCTRL");
    EXPECT_EQ(engine.input().controls()[2].first, "up");
    EXPECT_EQ(engine.assets().size(), 293u);
    Data::instance().clearHistory();
}

}  // namespace
}  // namespace mw
