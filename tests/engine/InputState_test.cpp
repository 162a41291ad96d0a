// The input state: named controls pressed and released by the scripts, and the player's
// pointer spaced out by the steps.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

TEST_F(EngineTest, SimulatedControls) {
    auto& e = start(1);
    e.input().simulateKeyPress("left");
    e.input().simulateKeyPress("left");  // idempotent while held
    EXPECT_TRUE(e.input().isKeyDown("left"));
    e.input().simulateKeyRelease("right");  // releasing a control that is not held changes nothing
    e.input().simulateKeyRelease("left");
    EXPECT_FALSE(e.input().isKeyDown("left"));
    EXPECT_FALSE(e.input().isKeyDown("no such control"));
    e.input().keyDown(39);  // a real key drives the same control
    EXPECT_TRUE(e.input().isKeyDown("right"));
}

// A click whose press and release come before any step, in frames shorter than a step: the
// region sees the pointer arrive, the press and the release each in a step of its own.
TEST_F(EngineTest, ThePlayersQuickClickIsATapEvenInFramesShorterThanAStep) {
    std::vector<int> states;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addMouseOverActorListener(s.getRegion(0), [&](int state) { states.push_back(state); });
    });
    e.input().playerPointer(PointerEvent::Down, 25, 25);
    e.input().playerPointer(PointerEvent::Up, 25, 25);
    for (int i = 0; i < 20; ++i) e.frame(3);
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 4), (std::vector<int>{1, 3, 5, 2}));
    EXPECT_FALSE(e.input().pointer().down);
}

}  // namespace
}  // namespace mw::test
