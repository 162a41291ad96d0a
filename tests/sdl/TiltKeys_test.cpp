#include "platform/sdl/TiltKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace mw {
namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kSpace = 32;
constexpr double kLong = 10000;  // long after any ramp

struct Tilt {
    double gx, gy;
};
Tilt tiltAt(const TiltKeys& keys, double ms) {
    Tilt t{9, 9};
    keys.tilt(ms, t.gx, t.gy);
    return t;
}

TEST(TiltKeys, HeldKeysStandForTheDevicesTwoAxes) {
    const double g = TiltKeys::Ramp{}.fullG;
    const struct {
        std::vector<int> keys;
        double gx, gy;
    } rows[] = {
        {{}, 0, 0},          {{'I'}, -g, 0},       {{'K'}, g, 0},          {{'J'}, 0, -g},
        {{'L'}, 0, g},       {{'I', 'K'}, 0, 0},   {{'I', 'L'}, -g, g},    {{kUp}, -g, 0},
        {{kDown}, g, 0},     {{kLeft}, 0, -g},     {{kRight}, 0, g},       {{kUp, 'I'}, -g, 0},  // one pair, not two
        {{kLeft, 'L'}, 0, 0}, {{kSpace}, 0, 0},
    };
    for (const auto& r : rows) {
        TiltKeys keys;
        for (int k : r.keys) keys.key(k, true, true, 0);
        const Tilt t = tiltAt(keys, kLong);
        EXPECT_DOUBLE_EQ(t.gx, r.gx) << testing::PrintToString(r.keys);
        EXPECT_DOUBLE_EQ(t.gy, r.gy) << testing::PrintToString(r.keys);
    }
}

TEST(TiltKeys, AHeldKeysTiltGrowsFromAThirdToTheFullTiltIn400Ms) {
    TiltKeys keys;
    keys.key('L', true, false, 1000);
    const struct {
        double at, gy;
    } rows[] = {{1000, 0.1}, {1100, 0.15}, {1200, 0.2}, {1400, 0.3}, {5000, 0.3}};
    for (const auto& r : rows) EXPECT_NEAR(tiltAt(keys, r.at).gy, r.gy, 1e-12) << r.at;
    keys.key('L', true, false, 1300);  // a second down (a repeat) does not start it again
    EXPECT_NEAR(tiltAt(keys, 1300).gy, 0.25, 1e-12);
    keys.key('L', false, false, 1500);
    EXPECT_EQ(tiltAt(keys, 1500).gy, 0);
    keys.key('L', true, false, 2000);  // pressed again: small again
    EXPECT_NEAR(tiltAt(keys, 2000).gy, 0.1, 1e-12);
}

TEST(TiltKeys, TheOldFixedTiltIsARampOfNoLength) {
    TiltKeys keys(TiltKeys::Ramp{0.3, 0.3, 0});
    keys.key('K', true, false, 0);
    EXPECT_DOUBLE_EQ(tiltAt(keys, 0).gx, 0.3);
}

TEST(TiltKeys, ArrowsTiltOnlyWhileTheSceneSteersAndThenPressNoControl) {
    TiltKeys keys;
    // the letters tilt everywhere and go on as keys
    EXPECT_FALSE(keys.key('J', true, false, 0));
    EXPECT_EQ(tiltAt(keys, kLong).gy, -0.3);
    EXPECT_FALSE(keys.key('J', false, false, 0));
    // an arrow where nothing steers is the control's key alone
    EXPECT_FALSE(keys.key(kRight, true, false, 0));
    EXPECT_EQ(tiltAt(keys, kLong).gy, 0);
    EXPECT_FALSE(keys.key(kRight, false, true, 0)) << "it went down as a control: it comes up as one";
    // while steering an arrow tilts and is done with
    EXPECT_TRUE(keys.key(kRight, true, true, 0));
    EXPECT_EQ(tiltAt(keys, kLong).gy, 0.3);
    EXPECT_TRUE(keys.key(kRight, false, false, 0)) << "it went down tilting: it comes up tilting";
    EXPECT_EQ(tiltAt(keys, kLong).gy, 0);
    // other keys are never its
    EXPECT_FALSE(keys.key(kSpace, true, true, 0));
    keys.key(kUp, true, true, 0);
    keys.releaseAll();
    EXPECT_EQ(tiltAt(keys, kLong).gx, 0);
}

}  // namespace
}  // namespace mw
