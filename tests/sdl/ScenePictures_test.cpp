// As a scene loads, the window is told what the scene can show and has its pictures ready
// before they first show: the backdrop, every animation of each actor in it and of each type
// its behaviours create, its regions' labels, the game's fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/sdl/ArtFiles.h"
#include "tests/sdl/SdlFixture.h"

namespace mw {
namespace {

std::set<std::string> imagePaths(const DrawList& pictures) {
    std::set<std::string> out;
    for (const auto& op : pictures)
        if (op.kind == DrawOp::Kind::Image) out.insert(op.path);
    return out;
}

bool hasHint(const DrawList& pictures, const std::string& label) {
    return std::any_of(pictures.begin(), pictures.end(),
                       [&](const DrawOp& op) { return op.kind == DrawOp::Kind::Hint && op.label == label; });
}

TEST(ScenePictures, NameEveryAnimationOfItsActorsAndOfTheTypesItsBehavioursCreate) {
    Log::setEcho(false);
    registerGame();
    {
        Engine engine(loadGameData(MW_FIXTURE_DIR), nullptr);
        engine.startUp(nullptr);
        engine.startAt(1);
        const DrawList pictures = engine.scenePictures();
        const std::set<std::string> want = {
            "graphics/1x/background-160-0.png", "graphics/1x/sprite-0-0.png",   "graphics/1x/sprite-0-1.png",
            "graphics/1x/sprite-0-2.png",       "graphics/1x/sprite-0-3.png",   "graphics/1x/sprite-53-0.png",
            "graphics/1x/sprite-740-0.png",     "graphics/1x/sprite-740-1.png",
        };
        EXPECT_EQ(imagePaths(pictures), want);
        for (const char* region : {"Exit west", "Exit east", "Rug"}) EXPECT_TRUE(hasHint(pictures, region)) << region;
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                [](const DrawOp& op) { return op.kind == DrawOp::Kind::Text && op.font == 23; }));
        const auto sign = std::find_if(pictures.begin(), pictures.end(),
                                       [](const DrawOp& op) { return op.path == "graphics/1x/sprite-740-0.png"; });
        ASSERT_NE(sign, pictures.end());
        EXPECT_EQ(sign->label, "Exit sign") << "the placement's label: its placeholder shows it";
        EXPECT_EQ(sign->w, 100);
    }
    {
        // the enemy plane's gun fires bullets of a type no layout places
        Engine engine(loadGameData(MW_SOURCE_DIR "/assets"), nullptr);
        engine.startUp(nullptr);
        engine.startAt(69);
        const auto paths = imagePaths(engine.scenePictures());
        for (int strip : {0, 1, 2}) EXPECT_EQ(paths.count("graphics/1x/sprite-391-" + std::to_string(strip) + ".png"), 1u);
    }
    Log::setEcho(true);
}

// The scenes whose own scripts create actors as they play (captions, credit cards, falling
// obstacles, the sky's decor, the opened cell door): every image drawn in a few seconds of
// play was named as the scene loaded, the created type's too.
TEST(ScenePictures, NameTheTypesTheScenesOwnScriptsCreateLater) {
    Log::setEcho(false);
    registerGame();
    struct Case {
        int scene;
        int createdType;
        double seconds;
        const char* attr = nullptr;  // set to 1 first
        int tapActor = -1;           // tapped after a second
    };
    const Case cases[] = {
        {30, 206, 4},  {64, 706, 7}, {69, 706, 7}, {88, 650, 4}, {93, 510, 6},
        {80, 467, 2, "prison key", 6},
    };
    // the cell autosaves: into a folder of the test's own
    const auto saves = std::filesystem::temp_directory_path() / ("mw-scene-pictures-" + std::to_string(::getpid()));
    HeadlessPlatform platform(saves.string());
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        Engine engine(loadGameData(MW_SOURCE_DIR "/assets"), &platform);
        engine.startUp(nullptr);
        if (c.attr) engine.setGameAttribute(c.attr, Value(1));
        engine.startAt(c.scene);
        const std::set<std::string> named = imagePaths(engine.scenePictures());
        const auto& type = *engine.data().actorTypes.at(c.createdType);
        const std::string createdImage =
            "graphics/1x/sprite-" + std::to_string(type.sprite >= 0 ? type.sprite : type.id) + "-0.png";
        std::set<std::string> shown;
        auto step = [&] {
            platform.advance(1000.0 / 65);
            engine.frame(1000.0 / 65);
        };
        const int steps = static_cast<int>(c.seconds * 65);
        for (int i = 0; i < steps; ++i) {
            if (i == 65 && c.tapActor >= 0) {
                auto a = engine.getActor(c.tapActor);
                ASSERT_TRUE(a);
                const double x = a->getX() + a->getWidth() / 2, y = a->getY() + a->getHeight() / 2;
                engine.input().pointerMove(x, y);
                step();
                engine.input().pointerDown(x, y);
                step();
                engine.input().pointerUp(x, y);
            }
            step();
            for (const auto& path : imagePaths(engine.lastFrame())) shown.insert(path);
        }
        EXPECT_EQ(shown.count(createdImage), 1u) << "the scene created no " << createdImage;
        for (const auto& path : shown) EXPECT_EQ(named.count(path), 1u) << path << " shows, unnamed at load";
    }
    std::filesystem::remove_all(saves);
    Log::setEcho(true);
}

// The fixture game with art for some of its pictures, in a window on SDL's dummy driver.
class SceneArt : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::setEcho(false);
        Log::clear();
        registerGame();
        dir_ = std::filesystem::temp_directory_path() / ("mw-scene-art-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(MW_FIXTURE_DIR "/data", dir_ / "data", std::filesystem::copy_options::recursive);
        const auto art = dir_ / "graphics/1x";
        for (int strip = 0; strip < 4; ++strip)
            ASSERT_TRUE(writePng(art / ("sprite-0-" + std::to_string(strip) + ".png"), 24, 48, 0x3366ccff));
        ASSERT_TRUE(writePng(art / "background-160-0.png", 480, 320, 0x806040ff));
        // the crate and the sign have none: placeholders
        SdlConfig c;
        c.softwareRenderer = true;
        c.audio = false;
        c.dataDir = dir_.string();
        c.saveDir = (dir_ / "saves").string();
        std::string error;
        platform_ = SdlPlatform::open(c, &error);
        if (!platform_) GTEST_SKIP() << "SDL cannot start here: " << error;
    }
    void TearDown() override {
        engine_.reset();
        platform_.reset();
        Log::setEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->frame(1000.0 / 65);
            platform_->present(engine_->lastFrame());
        }
    }
    std::filesystem::path dir_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SceneArt, AfterASceneLoadsItsImagesAreReadBeforeTheyFirstShow) {
    engine_ = std::make_unique<Engine>(loadGameData(dir_.string()), platform_.get());
    engine_->startUp(nullptr);
    engine_->startAt(1);
    const long long read = platform_->imagesRead();
    EXPECT_EQ(read, 8) << "the backdrop, the player's four animations, the crate's, the sign's two";
    EXPECT_EQ(platform_->presentCount(), 0) << "before the scene's first frame";
    frames(3);
    engine_->input().keyDown(39);  // the player walks right: another animation shows
    frames(20);
    ASSERT_EQ(engine_->getActor(0)->getAnimation(), "Right Walk");
    engine_->input().keyUp(39);
    frames(5);
    EXPECT_EQ(platform_->imagesRead(), read) << "no frame read an image";
    EXPECT_EQ(logLinesNaming("sprite-53-0.png"), 1) << "a missing image is logged once";
    EXPECT_EQ(logLinesNaming("sprite-0-2.png"), 0) << "its art is there";
    engine_->switchNow(2);
    const long long afterStreet = platform_->imagesRead();
    engine_->switchNow(1);
    EXPECT_EQ(platform_->imagesRead(), afterStreet) << "a scene that comes back finds its pictures ready";
}

}  // namespace
}  // namespace mw
