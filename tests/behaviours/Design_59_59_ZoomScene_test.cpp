/*
 * Sends scales to the zoom block and checks that the screen size becomes 480 by 320 divided by the
 * scale, while a refused scale leaves size and zoom alone.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class ZoomScene : public BehaviourTest {};

TEST_F(ZoomScene, TheScaleSetsTheLogicalScreen) {
    sceneBehaviour("Zoom Scene");
    Engine& e = start();
    struct Case {
        Value scale;
        int w, h;
        double zoom;
    };
    // Fractions are dropped: 320 / 3 gives 106 and 320 / 0.75 gives 426. The refused cases must
    // come last, as they expect the 0.5 of the row before them.
    const Case cases[] = {
        {Value(2), 240, 160, 2},     {Value(3), 160, 106, 3},    {Value(0.75), 640, 426, 0.75},
        {Value(1), 480, 320, 1},     {Value(0.5), 960, 640, 0.5},
        // refused: the last good zoom stays
        {Value(0), 960, 640, 0.5},   {Value(-2), 960, 640, 0.5}, {Value("abc"), 960, 640, 0.5},
        {Value(1e-300), 960, 640, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale.text());
        e.sayToScene("Zoom Scene", "_customBlock_zoomTo", args({c.scale}));
        EXPECT_EQ(e.screenWidth(), c.w);
        EXPECT_EQ(e.screenHeight(), c.h);
        EXPECT_EQ(e.zoom(), c.zoom);
    }
    EXPECT_TRUE(Log::contains("Zoom Scene: refused the scale 0"));
    // The width stays at 960, which is 480 / 0.5.
    e.sayToScene("Zoom Scene", "_customBlock_zoomTo", Value());  // no list at all
    EXPECT_EQ(e.screenWidth(), 960);
}

}  // namespace mw::btest
