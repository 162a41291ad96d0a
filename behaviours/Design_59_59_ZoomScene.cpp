#include "behaviours/Design_59_59_ZoomScene.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace mw {

namespace {
// The largest logical screen side a zoom may give (a scale of about 1/2000).
constexpr double kMaxSide = 1e6;
}  // namespace

Design_59_59_ZoomScene::Design_59_59_ZoomScene(Engine* e, ActorPtr) : SceneScript(e) {
    addMessage("_customBlock_zoomTo", [this](const ListPtr& a) {
        requireArgs(a, "_customBlock_zoomTo");
        _customBlock_zoomTo(argNumber(a, 0));
        return Value::null();
    });
}

void Design_59_59_ZoomScene::_customBlock_zoomTo(double scale) {
    // 0, a negative or a non-finite scale has no view; refuse it rather than divide by it
    const double inv = 1 / scale;
    const GameData& game = engine().data();  // the view's size at a scale of 1 is the stage's
    const double w = std::trunc(game.stageWidth * inv), h = std::trunc(game.stageHeight * inv);
    if (!(scale > 0) || !std::isfinite(scale) || !(w <= kMaxSide) || !(h <= kMaxSide)) {
        Log::line("Zoom Scene: refused the scale " + formatNumber(scale));
        return;
    }
    engine().setZoom(scale);
    engine().setScreenSize(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace mw
