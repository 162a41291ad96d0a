// The shrinking piece: over one second to nothing, from whatever scale the layout gives.
#include "tests/actors/SheetFixture.h"

namespace mw::test {
namespace {

using namespace mw::actors;

TEST_F(SheetTest, ShrinkingPieceShrinksOverOneSecondAndStays) {
    auto& e = start({place(1, type::ShrinkingPiece, 100, 100)});
    auto piece = e.getActor(1);
    const struct {
        int ms;
        double scale;
    } cases[] = {{250, 0.75}, {500, 0.5}, {1000, 0.0}, {1500, 0.0}};
    int done = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        // The times in the table count from the start, so each round runs only the difference, at
        // ten milliseconds a step: 25 steps to 250, 25 more to 500, then 50 and 50. The last row
        // checks that the scale stays at zero.
        steps((c.ms - done) / 10);
        done = c.ms;
        EXPECT_NEAR(piece->getScaleX(), c.scale, 1e-9);
        EXPECT_NEAR(piece->getScaleY(), c.scale, 1e-9);
    }
    EXPECT_TRUE(piece->isAlive());
    EXPECT_EQ(piece->getX(), 100);
}

TEST_F(SheetTest, ShrinkingPieceFromALayoutScaleOfTwo) {
    ActorPlacement p = place(1, type::ShrinkingPiece, 100, 100);
    p.scaleX = p.scaleY = 2;
    auto& e = start({p});
    // Half of the second: a start of 2 is down to 1, so the shrink is in proportion to the
    // layout's scale.
    steps(50);
    EXPECT_NEAR(e.getActor(1)->getScaleX(), 1, 1e-9);
}

}  // namespace
}  // namespace mw::test
