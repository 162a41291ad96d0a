// The input state: named controls pressed and released by the scripts.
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

}  // namespace
}  // namespace mw::test
