// The game on the headless platform, driven frame by frame on the simulated clock.
#include "scenario/HeadlessSession.h"

#include "engine/Registry.h"

namespace mw {

// ---------------------------------------------------------------- the session

HeadlessSession::HeadlessSession(GameData data, std::string saveDir) : platform_(saveDir) {
    engine_ = std::make_unique<Engine>(std::move(data), &platform_);
    if (!saveDir.empty()) engine_->setSaveDir(saveDir);
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::start(std::optional<int> scene, const AttrMap& overrides) {
    // the catalogue is only there when the game's classes are registered
    catalogue_ =
        std::static_pointer_cast<AssetLoader>(Registry::instance().createObject("scripts.MyAssets", engine_.get()));
    started_ = true;
    engine_->startUp(catalogue_.get());
    engine_->setInitialAttributes(overrides);
    if (scene)
        engine_->startAt(*scene);
    else
        engine_->loadInitialScene();
}

void HeadlessSession::frame() {
    double prev = frameTime(frames_);
    ++frames_;
    double now = frameTime(frames_);
    platform_.setNow(now);
    platform_.pumpEvents(engine_->input());
    if (!platform_.isActive()) return;  // the loop stands still in the background
    engine_->frame(now - prev);  // nothing drawn unless a test asks the engine for the frame
}

void HeadlessSession::runFor(double ms) {
    if (!(ms > 0)) return;
    deadlineMs_ = std::max(deadlineMs_, simulatedMs()) + ms;
    // compared in whole units of 1/65 ms so that long runs do not drift
    while (static_cast<double>(frames_ + 1) * 1000.0 <= deadlineMs_ * Engine::kFps + 1e-6) frame();
}

}  // namespace mw
