// The game on the headless platform, driven frame by frame on the simulated clock: what the
// scenario runner, the tests and the benchmarks play the game on.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "platform/headless/HeadlessPlatform.h"

namespace mw {

// The game running on the headless platform, driven frame by frame.
class HeadlessSession {
public:
    static constexpr double kFrameMs = 1000.0 / Engine::kFps;

    HeadlessSession(GameData data, std::string saveDir);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Starts the engine with the catalogue (when one is registered), applies the overrides
    // after the data's initial values and loads the initial scene, or `scene` instead.
    void start(std::optional<int> scene, const AttrMap& overrides = {});
    bool started() const { return started_; }

    // One frame of 1000/65 ms through the platform's input and Engine::frame.
    void frame();
    // Frames until `ms` more have passed; a part of a frame left over carries to the next call.
    void runFor(double ms);
    double simulatedMs() const { return frameTime(frames_); }
    long long frames() const { return frames_; }

    Engine& engine() { return *engine_; }
    HeadlessPlatform& platform() { return platform_; }

private:
    static double frameTime(long long k) { return static_cast<double>(k) * 1000.0 / Engine::kFps; }

    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<AssetLoader> catalogue_;
    bool started_ = false;
    long long frames_ = 0;
    double deadlineMs_ = 0;
};

}  // namespace mw
