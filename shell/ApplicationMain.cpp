/*
 * Records the game's identity, asks for a stage and, once it is there, builds the display tree and
 * starts the engine. The stage holds a container, which holds the application root followed by two
 * black bars. The fit is worked out without touching shared state; applyScale then puts the result
 * on the root and the bars.
 */
#include "shell/ApplicationMain.h"

namespace mw {

int ApplicationMain::forceWidth = 0;
int ApplicationMain::forceHeight = 0;
std::shared_ptr<Sprite> ApplicationMain::container;
std::shared_ptr<Sprite> ApplicationMain::barA;
std::shared_ptr<Sprite> ApplicationMain::barB;

void ApplicationMain::main() {
    Lib::setPackage(kCompany, kFile, kPackage, kVersion);
    // Set before Lib::create, because without a host that call makes the stage and runs onLoaded
    // before it returns.
    Stage::shouldRotateInterface = [](int orientation) { return rotationTest(orientation); };
    Lib::create([] { onLoaded(); }, kWidth, kHeight, kFrameRate, kBackground, kWindowFlags, kTitle, "",
                stageClassOf<ScaledStage>());
}

bool ApplicationMain::rotationTest(int orientation) {
    return orientation == Stage::OrientationLandscapeLeft || orientation == Stage::OrientationLandscapeRight;
}

void ApplicationMain::onLoaded() {
    Stage* stage = Lib::stage();
    if (!stage) return;
    stage->align = StageAlign::TOP_LEFT;
    stage->scaleMode = StageScaleMode::NO_SCALE;
    Sprite& root = Lib::current();
    root.loaderInfo = LoaderInfo::create(nullptr);
    // Both sizes must be set before applyScale runs, since it returns early while they are 0.
    forceWidth = kWidth;
    forceHeight = kHeight;
    container = std::make_shared<Sprite>();
    barA = std::make_shared<Sprite>();
    barB = std::make_shared<Sprite>();
    stage->addChild(container);
    container->addChild(Lib::currentShared());
    container->addChild(barA);
    container->addChild(barB);
    applyScale();
    stage->addEventListener(Event::RESIZE, [] { applyScale(); });
    Universal::main();
}

// The smaller ratio wins, so the whole picture stays visible. On a stage of 800 by 480 the ratios
// are 1.67 and 1.5: 480 by 320 becomes 720 by 480, x is 40, and the bars cover 0 to 40 and 760 to
// 800. When the shapes match, both offsets are 0 and the bars have no height.
ApplicationMain::Fit ApplicationMain::fit(int stageW, int stageH, int forceW, int forceH) {
    Fit f;
    const double W = stageW, H = stageH;
    const double rx = W / forceW, ry = H / forceH;
    f.scale = rx < ry ? rx : ry;
    f.x = (W - forceW * f.scale) * 0.5;
    f.y = (H - forceH * f.scale) * 0.5;
    if (f.x > 0) {
        const double right = f.x + forceW * f.scale;
        f.barA = Box{0, 0, f.x, H};
        f.barB = Box{right, 0, W - right, H};
    } else {
        const double bottom = f.y + forceH * f.scale;
        f.barA = Box{0, 0, W, f.y};
        f.barB = Box{0, bottom, W, H - bottom};
    }
    return f;
}

void ApplicationMain::applyScale() {
    Stage* stage = Lib::stage();
    if (!stage || !barA || !barB || forceWidth <= 0 || forceHeight <= 0) return;
    const int W = stage->stageWidth(), H = stage->stageHeight();
    // The ScaledStage requested in main reports 480 by 320 whatever the window, so with it the
    // scale is 1 and both bars are empty.
    const Fit f = fit(W, H, forceWidth, forceHeight);
    Sprite& root = Lib::current();
    root.scaleX = f.scale;
    root.scaleY = f.scale;
    root.x = f.x;
    root.y = f.y;
    for (auto* bar : {barA.get(), barB.get()}) {
        bar->graphics.clear();
        bar->graphics.beginFill(0x000000);
    }
    barA->graphics.drawRect(f.barA.x, f.barA.y, f.barA.w, f.barA.h);
    barB->graphics.drawRect(f.barB.x, f.barB.y, f.barB.w, f.barB.h);
}

}  // namespace mw
