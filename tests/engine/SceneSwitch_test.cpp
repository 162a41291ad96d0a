// Scene switches: fades hold requests, the last request of a frame wins, refused requests,
// the pause while a fade runs.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

TEST_F(EngineTest, FadeBlocksRequestsUntilItEnds) {
    auto& e = start(1);
    e.switchScene(2, createFadeOut(1), createFadeIn(1));
    e.switchScene(3, createFadeOut(0), createFadeIn(0));  // ignored: a fade runs
    steps(50);
    EXPECT_EQ(e.currentSceneId(), 1);  // still fading out; the old scene keeps stepping
    steps(51);
    EXPECT_EQ(e.currentSceneId(), 2);
    e.switchScene(3, createFadeOut(0), createFadeIn(0));  // ignored during the fade-in
    steps(2);
    EXPECT_EQ(e.currentSceneId(), 2);
    steps(100);
    e.switchScene(3, createFadeOut(0), createFadeIn(0));
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 3);
}

TEST_F(EngineTest, LastInstantRequestOfTheFrameWinsAndLaterWritesReachTheNextScene) {
    auto& e = start(1, [](ProgSheet& s) {
        s.addMousePressedListener([&s] {
            s.switchScene(2, createFadeOut(0), createFadeIn(0));
            s.switchScene(3, createFadeOut(0), createFadeIn(0));
            s.setGameAttribute("Come from left", Value(true));
        });
    });
    e.input().pointerDown(400, 300);
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 1);  // requests take effect at the next frame
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 3);
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("Come from left"), 1));
    e.switchScene(999, createFadeOut(0), createFadeIn(0));  // no such scene: logged, no-op
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 3);
    EXPECT_TRUE(Log::contains("no such scene"));
    EXPECT_FALSE(e.idForScene("scene 1").has_value());  // names match exactly
    EXPECT_EQ(e.idForScene("Scene 1"), 1);
}

TEST_F(EngineTest, RefusedSwitchIsNotLoggedAsASwitch) {
    auto& e = start(1);
    e.switchScene(999, createFadeOut(0), createFadeIn(0));
    EXPECT_FALSE(Log::contains("Switching to scene 999"));
    EXPECT_TRUE(Log::contains("no such scene"));
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 1);
}

TEST_F(EngineTest, PauseIsRefusedOnlyWhileAFadeRuns) {
    std::vector<bool> told;
    auto& e = start(1, [&](ProgSheet& s) { s.addPauseListener([&](bool p) { told.push_back(p); }); });
    e.switchScene(2, createFadeOut(0), createFadeIn(0));  // a 0 s switch never counts as running
    e.pause();
    EXPECT_TRUE(e.isPaused());
    EXPECT_EQ(told, (std::vector<bool>{true}));
    e.unpause();
    steps(1);  // the switch happens
    ASSERT_EQ(e.currentSceneId(), 2);
    e.switchScene(3, createFadeOut(1), createFadeIn(1));
    e.pause();
    EXPECT_FALSE(e.isPaused());
}

}  // namespace
}  // namespace mw::test
