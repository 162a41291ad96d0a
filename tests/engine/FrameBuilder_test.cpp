// The frame's drawing: what it records, when it is built, the zoomed view, tap regions.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

TEST_F(EngineTest, RecordedDrawing) {
    auto& e = start(2, [](ProgSheet& s) {
        s.addWhenDrawingListener([](G& g, double, double) { g.drawString("005", 10.7, 20.2); });
    });
    e.getActor(10)->anchorToScreen();
    e.getActor(11)->setX(600);
    e.cameraFollow(e.getActor(11));  // scrolls the wide scene
    e.switchScene(1, createFadeOut(1), createFadeIn(0));
    steps(50);
    const DrawList& f = e.lastFrame();
    ASSERT_GE(f.size(), 5u);
    // layered actors first, then the screen layer, then the scene's drawing, then the fade
    std::vector<std::string> kinds;
    for (const auto& op : f) kinds.push_back(op.kind == DrawOp::Kind::Image ? op.label : op.kind == DrawOp::Kind::Text ? "text:" + op.text : "fade");
    EXPECT_EQ(kinds.back(), "fade");
    EXPECT_NEAR(f.back().alpha, 0.5, 0.011);
    EXPECT_EQ(f[f.size() - 2].text, "005");
    EXPECT_EQ(f[f.size() - 2].x, 10);  // cut to whole pixels
    EXPECT_EQ(f[f.size() - 3].x, 100);  // the anchored actor, in screen pixels
    const auto& walker = f[0];  // actor 11, the first of the layout's layered actors
    EXPECT_EQ(walker.path, "graphics/1x/sprite-1-0.png");
    EXPECT_EQ(walker.x, 600 - e.screenX());
}

TEST_F(EngineTest, TheFrameIsDrawnOnlyWhenAskedForAndShowsTheLastFrame) {
    int drawn = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addWhenDrawingListener([&](G& g, double, double) {
            ++drawn;
            g.drawString("frame", 0, 0);
        });
    });
    EXPECT_TRUE(e.lastFrame().empty());  // no frame yet
    steps(20);
    EXPECT_EQ(drawn, 0);  // nobody looked: the listeners never ran
    e.getActor(10)->setX(150);
    steps(1);
    const DrawList& f = e.lastFrame();
    EXPECT_EQ(drawn, 1);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.front().x, 150);  // the actor where the last frame left it
    EXPECT_EQ(f.back().text, "frame");
    e.lastFrame();
    EXPECT_EQ(e.lastFrame().size(), f.size());
    EXPECT_EQ(drawn, 1);  // one frame, drawn once however often it is read
    steps(1);
    e.lastFrame();
    EXPECT_EQ(drawn, 2);
}

TEST_F(EngineTest, ZoomedViewIsStretchedOverTheStageAndTheWatchSeesTheSceneEnd) {
    auto& e = start(1);
    std::vector<int> ended;
    e.setWatch({{}, {}, [&](const Engine& engine) {
                    for (const auto& a : engine.actors()) EXPECT_FALSE(a->isAlive());
                    ended.push_back(engine.currentSceneId());
                }});
    e.setZoom(2);
    e.setScreenSize(240, 160);
    e.camera().x = 120;  // the view's top-left at the scene's origin
    e.camera().y = 80;
    steps(1);
    const auto& op = e.lastFrame().front();  // actor 10 at (100, 100), 20 wide
    EXPECT_EQ(op.x, 200);
    EXPECT_EQ(op.w, 40);
    e.switchNow(2);
    e.setWatch({});
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(e.zoom(), 1);  // a new scene starts unzoomed
}

// Tap regions are drawn as hints (outlined, labelled) so placeholder scenes show where to tap.
TEST_F(EngineTest, TapRegionsAreDrawnAsHints) {
    auto countHints = [this] {
        int n = 0;
        for (const auto& op : engine_->lastFrame())
            if (op.kind == DrawOp::Kind::Hint) {
                ++n;
                EXPECT_EQ(op.label, "Door");
            }
        return n;
    };
    start(1);
    steps(1);
    EXPECT_EQ(countHints(), 0);  // nothing listens to it: not a tap region
    start(1, [](ProgSheet& s) { s.addMouseOverActorListener(s.getRegion(0), [](int) {}); });
    steps(1);
    EXPECT_EQ(countHints(), 1);
    engine_->getRegion(0)->setLocation(5000, 0);  // moved away: nothing to show
    steps(1);
    EXPECT_EQ(countHints(), 0);
}

}  // namespace
}  // namespace mw::test
