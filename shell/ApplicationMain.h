// The application's entry: identity, allowed orientations, the stage request, the letterbox
// fit of the display root, and the hand-over to the engine.
#pragma once

#include <memory>

#include "shell/Display.h"

namespace mw {

class ApplicationMain {
public:
    static constexpr const char* kCompany = "Stencyl";
    static constexpr const char* kFile = "Marrowdeep 11";
    static constexpr const char* kPackage = "com.stencyl.marrowdeep";
    static constexpr const char* kVersion = "1.1";
    static constexpr const char* kTitle = "Marrowdeep";
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;
    static constexpr double kFrameRate = 65.0;
    static constexpr std::uint32_t kBackground = 0;
    static constexpr int kWindowFlags = FULLSCREEN | HARDWARE | VSYNC | ALLOW_SHADERS | REQUIRE_SHADERS;

    // The letterbox fit of a design-size picture on a stage of W by H.
    struct Fit {
        double scale = 1, x = 0, y = 0;
        Box barA, barB;
    };
    static Fit fit(int stageW, int stageH, int forceW, int forceH);

    // Sets the identity and the rotation test and requests the stage; the rest happens in
    // the on-loaded function once the stage exists.
    static void main();
    // True for the two landscape orientations only; a missing argument reads 0.
    static bool rotationTest(int orientation = 0);
    static void onLoaded();
    // Fits the root to the stage's reported size and redraws both bars (start and every resize).
    static void applyScale();

    static int forceWidth;
    static int forceHeight;
    static std::shared_ptr<Sprite> container;
    static std::shared_ptr<Sprite> barA;
    static std::shared_ptr<Sprite> barB;
};

}  // namespace mw
