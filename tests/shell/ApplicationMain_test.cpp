#include "shell/ApplicationMain.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(ApplicationMain, RotationTestAllowsLandscapeOnly) {
    const struct { int orientation; bool allowed; } rows[] = {
        {0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, false}, {6, false},
    };
    for (const auto& r : rows) EXPECT_EQ(ApplicationMain::rotationTest(r.orientation), r.allowed) << r.orientation;
    // With no orientation given the answer is no.
    EXPECT_FALSE(ApplicationMain::rotationTest());
}

// The scale is the smaller of w / 480 and h / 320, and the bars share what is left. For 960x480
// that is min(2, 1.5) = 1.5: the picture is 720 wide, so 240 is left over and each side bar gets
// 120. Where nothing is left over, the bars lie at the top and bottom with a height of 0.
TEST(ApplicationMain, FitTable) {
    const struct {
        int w, h;
        double scale, x, y;
        Box barA, barB;
    } rows[] = {
        {480, 320, 1, 0, 0, {0, 0, 480, 0}, {0, 320, 480, 0}},
        {960, 480, 1.5, 120, 0, {0, 0, 120, 480}, {840, 0, 120, 480}},
        {480, 400, 1, 0, 40, {0, 0, 480, 40}, {0, 360, 480, 40}},
        {960, 640, 2, 0, 0, {0, 0, 960, 0}, {0, 640, 960, 0}},
    };
    for (const auto& r : rows) {
        const auto f = ApplicationMain::fit(r.w, r.h, 480, 320);
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        EXPECT_DOUBLE_EQ(f.scale, r.scale);
        EXPECT_DOUBLE_EQ(f.x, r.x);
        EXPECT_DOUBLE_EQ(f.y, r.y);
        EXPECT_EQ(f.barA, r.barA);
        EXPECT_EQ(f.barB, r.barB);
    }
}

class ApplicationMainStart : public ::testing::Test {
protected:
    void SetUp() override { Lib::reset(); }
    void TearDown() override { Lib::reset(); }
};

TEST_F(ApplicationMainStart, MainPassesIdentityAndStageRequestThenHandsOver) {
    std::vector<std::string> order;
    // Both callbacks must be in place before main() runs. They write to the same list, which shows
    // that the stage is made before the engine is started.
    Lib::setHost([&](const StageRequest& r) {
        order.push_back("create");
        Lib::stageReady(1024, 768);  // the window is larger; the stage still reports 480x320
    });
    // Takes the place of the real engine start, so this test needs no game data.
    Universal::setStart([&] { order.push_back("engine"); });
    ApplicationMain::main();

    const auto& id = Lib::package();
    EXPECT_EQ(id.company, "Stencyl");
    EXPECT_EQ(id.file, "Marrowdeep 11");
    EXPECT_EQ(id.package, "com.stencyl.marrowdeep");
    EXPECT_EQ(id.version, "1.1");
    const auto& r = Lib::request();
    EXPECT_EQ(r.width, 480);
    EXPECT_EQ(r.height, 320);
    EXPECT_EQ(r.frameRate, 65.0);
    EXPECT_EQ(r.color, 0u);
    EXPECT_EQ(r.flags, 409);
    EXPECT_EQ(r.title, "Marrowdeep");
    EXPECT_TRUE(r.icon.empty());
    // An ASSERT, because the next two lines call it.
    ASSERT_TRUE(Stage::shouldRotateInterface);
    EXPECT_TRUE(Stage::shouldRotateInterface(4));
    EXPECT_FALSE(Stage::shouldRotateInterface(1));
    EXPECT_EQ(order, (std::vector<std::string>{"create", "engine"}));

    Stage* stage = Lib::stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->stageWidth(), 480);
    EXPECT_EQ(stage->stageHeight(), 320);
    EXPECT_EQ(stage->align, StageAlign::TOP_LEFT);
    EXPECT_EQ(stage->scaleMode, StageScaleMode::NO_SCALE);
    EXPECT_NE(Lib::current().loaderInfo, nullptr);
    // the stage holds the container; the container holds the root, then the two bars
    ASSERT_EQ(stage->children().size(), 1u);
    const auto& kids = stage->children()[0]->children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0].get(), &Lib::current());
    EXPECT_EQ(kids[1], ApplicationMain::barA);
    EXPECT_EQ(kids[2], ApplicationMain::barB);
    // against the reported 480x320 the fit changes nothing
    EXPECT_EQ(Lib::current().scaleX, 1);
    EXPECT_EQ(Lib::current().x, 0);
    ASSERT_EQ(ApplicationMain::barB->graphics.fills().size(), 1u);
    // An exact fit still draws the bar, as a box of no height just below the picture.
    EXPECT_EQ(ApplicationMain::barB->graphics.fills()[0].box, (Box{0, 320, 480, 0}));
    EXPECT_EQ(ApplicationMain::barB->graphics.fills()[0].alpha, 1.0);
}

// A stage that reports its window's size, so a resize reaches the fit.
TEST_F(ApplicationMainStart, ResizeRepeatsTheFitWithoutPilingUpBars) {
    Lib::setPackage("a", "b", "c", "d");
    // Asks for a plain Stage with onLoaded as the callback, in place of going through main().
    Lib::create([] { ApplicationMain::onLoaded(); }, 480, 320, 65.0, 0, 0, "t", "", stageClassOf<Stage>());
    Stage* stage = Lib::stage();
    ASSERT_NE(stage, nullptr);
    stage->resize(960, 480);
    EXPECT_DOUBLE_EQ(Lib::current().scaleX, 1.5);
    EXPECT_DOUBLE_EQ(Lib::current().x, 120);
    stage->resize(480, 400);
    // The scale is 1 again after the 1.5 of the wider window: each fit is worked out from the
    // window's size alone and does not build on the one before.
    EXPECT_DOUBLE_EQ(Lib::current().scaleY, 1);
    EXPECT_DOUBLE_EQ(Lib::current().y, 40);
    // After two resizes each bar still holds a single fill, so a refit must clear the old bar
    // before drawing the new one. The ASSERT also guards the [0] below.
    ASSERT_EQ(ApplicationMain::barA->graphics.fills().size(), 1u);
    ASSERT_EQ(ApplicationMain::barB->graphics.fills().size(), 1u);
    EXPECT_EQ(ApplicationMain::barA->graphics.fills()[0].box, (Box{0, 0, 480, 40}));
    EXPECT_EQ(ApplicationMain::barB->graphics.fills()[0].box, (Box{0, 360, 480, 40}));
}

}  // namespace
}  // namespace mw
