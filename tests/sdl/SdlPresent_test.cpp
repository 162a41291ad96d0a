// What reaches the screen and when: a still picture is shown once, the loading bar when its
// pixels change and never more than once a display frame, and a window that lost its pixels
// gets them back.
#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "tests/sdl/SdlFixture.h"

namespace mw {
namespace {

using SdlPresent = SdlScreen;

TEST_F(SdlPresent, AStillPictureIsPresentedOnce) {
    const DrawList a = {box(10, 10, 40, 40, 3, "Key")}, b = {box(12, 10, 40, 40, 3, "Key")};
    const long long start = platform_->presentCount();
    platform_->present(a);
    platform_->present(a);
    platform_->present(a);
    EXPECT_EQ(platform_->presentCount(), start + 1);
    platform_->present(b);  // moved two pixels
    EXPECT_EQ(platform_->presentCount(), start + 2);
    platform_->present(a);
    EXPECT_EQ(platform_->presentCount(), start + 3);
    EXPECT_EQ(rgb(25, 25), SdlPlatform::placeholderColor(3) >> 8);  // x 20..100 at twice the stage
    platform_->present({});  // nothing drawn at all is a picture too
    platform_->present({});
    EXPECT_EQ(platform_->presentCount(), start + 4);
    EXPECT_EQ(rgb(25, 25), 0u);
}

TEST_F(SdlPresent, AWindowThatLostItsPixelsIsDrawnAgain) {
    const DrawList a = {rect(0, 0, 100, 100, 0x00ff00ff)};
    platform_->present(a);
    long long shown = platform_->presentCount();
    for (Uint8 lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        windowEvent(lost);
        platform_->present(a);
        platform_->present(a);
        EXPECT_EQ(platform_->presentCount(), shown + 1) << int(lost);
        platform_->present(a);
        EXPECT_EQ(platform_->presentCount(), shown + 1);
        windowEvent(SDL_WINDOWEVENT_MOVED);  // moving keeps the pixels
        platform_->present(a);
        EXPECT_EQ(platform_->presentCount(), shown + 1);
        shown = platform_->presentCount();
    }
}

void waitADisplayFrame() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }

TEST_F(SdlPresent, NoLoadingBarInTheWindowsFirstDisplayFrame) {
    SDL_DisplayMode mode;
    const double displayFrameMs =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? 1000.0 / mode.refresh_rate : 1000.0 / 60;
    const long long start = platform_->presentCount();
    platform_->showLoading(10);
    platform_->showLoading(60);
    if (platform_->nowMs() < displayFrameMs) {  // a slow machine may have taken longer to get here
        EXPECT_EQ(platform_->presentCount(), start) << "at " << platform_->nowMs() << " ms";
    }
    waitADisplayFrame();
    platform_->showLoading(60);
    EXPECT_LE(platform_->presentCount(), start + 1);
    EXPECT_EQ(rgb(240 + 280, 401), 0xe6e6e6u);  // the bar at 60%, shown now at the latest
}

TEST_F(SdlPresent, AFrameAfterTheLoadingBarIsPresentedEvenIfItWasShownBefore) {
    const DrawList a = {rect(0, 0, 100, 100, 0x00ff00ff)};
    platform_->present(a);
    waitADisplayFrame();
    platform_->showLoading(50);
    const long long bar = platform_->presentCount();
    platform_->present(a);
    EXPECT_EQ(platform_->presentCount(), bar + 1);
    EXPECT_EQ(rgb(10, 10), 0x00ff00u);
}

TEST_F(SdlPresent, TheLoadingBarIsDrawnWhenItsPixelsChangeAtMostOnceADisplayFrame) {
    waitADisplayFrame();
    const auto started = std::chrono::steady_clock::now();
    const long long before = platform_->presentCount();
    for (int i = 0; i < 400; ++i) platform_->showLoading(i / 4);  // the catalogue's many steps
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const long long presents = platform_->presentCount() - before;
    EXPECT_GE(presents, 1);
    EXPECT_LE(presents, 1 + static_cast<long long>(ms / (1000.0 / 60)) + 1) << "in " << ms << " ms";

    waitADisplayFrame();
    platform_->showLoading(99);
    const long long settled = platform_->presentCount();
    platform_->showLoading(99);  // the same pixels: nothing to show
    EXPECT_EQ(platform_->presentCount(), settled);
    platform_->showLoading(30);  // new pixels, but within the display frame of the last
    EXPECT_EQ(platform_->presentCount(), settled);
    waitADisplayFrame();
    platform_->showLoading(30);
    EXPECT_EQ(platform_->presentCount(), settled + 1);
    // the bar's filled part shows the progress: 30% of its 480 output pixels from x 240
    EXPECT_EQ(rgb(240 + 140, 401), 0xe6e6e6u);
    EXPECT_EQ(rgb(240 + 150, 401), 0x5a5a5au);
}

TEST_F(SdlPresent, ProgressTooSmallToFillAPixelIsNotDrawnAgain) {
    waitADisplayFrame();
    platform_->showLoading(0);
    waitADisplayFrame();
    const long long shown = platform_->presentCount();
    platform_->showLoading(-5);  // clamped to 0: the same empty bar
    EXPECT_EQ(platform_->presentCount(), shown);
    platform_->showLoading(1);  // 4.8 pixels
    EXPECT_EQ(platform_->presentCount(), shown + 1);
}

}  // namespace
}  // namespace mw
