// The platform without a window or a sound device: a clock that moves only when told,
// input fed by the caller, the last drawn frame kept, and every channel event recorded.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace mw {

class HeadlessAudio : public AudioOut {
public:
    static constexpr int kChannels = 32;

    struct Event {
        enum class Kind { Play, Stop, Level };
        Kind kind = Kind::Play;
        double timeMs = 0;
        int channel = 0;
        int soundId = -1;  // Play only
        std::string path;  // Play only
        bool loop = false;
        double level = 1;  // Play and Level
    };

    explicit HeadlessAudio(std::function<double()> clock) : clock_(std::move(clock)) {}

    bool play(int ch, int soundId, const std::string& path, bool loop, double level, double durationMs) override;
    void stop(int ch) override;
    void setLevel(int ch, double level) override;
    // Loops sound until stopped; a one-shot until its duration has passed on the clock.
    bool isPlaying(int ch) override;

    const std::vector<Event>& events() const { return events_; }
    double level(int ch) const;  // the last level set on the channel, 0 outside 0..31
    int soundOn(int ch) const;   // the sound id the channel was last started with, -1 none
    void clear() { events_.clear(); }

private:
    struct State {
        int soundId = -1;
        bool loop = false;
        bool active = false;
        double startMs = 0, durationMs = 0;
        double level = 0;
    };
    static bool inRange(int ch) { return ch >= 0 && ch < kChannels; }

    std::function<double()> clock_;
    std::array<State, kChannels> ch_{};
    std::vector<Event> events_;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(std::string saveDir = {});

    double nowMs() override { return now_; }
    void sleepUntil(double ms) override;
    bool pumpEvents(InputSink& sink) override;
    bool isActive() override { return active_; }
    void present(const DrawList& frame) override;
    void showLoading(int progress) override { loading_.push_back(progress); }
    AudioOut& audio() override { return audio_; }
    std::string saveDir() override { return saveDir_; }

    // --- driven by the caller ---
    void setNow(double ms) { now_ = ms; }
    void advance(double ms) { if (ms > 0) now_ += ms; }
    void setActive(bool on) { active_ = on; }
    void setSaveDir(std::string dir) { saveDir_ = std::move(dir); }
    // Input handed to the sink at the next pumpEvents, in order.
    void queueInput(std::function<void(InputSink&)> event) { queued_.push_back(std::move(event)); }
    // The next pumpEvents answers false, as when the player closes the window.
    void requestQuit() { quit_ = true; }

    // --- read by tests ---
    HeadlessAudio& recorder() { return audio_; }
    const DrawList& lastFrame() const { return last_; }
    long long framesPresented() const { return presented_; }
    const std::vector<int>& loadingHistory() const { return loading_; }

private:
    double now_ = 0;
    bool active_ = true;
    bool quit_ = false;
    std::string saveDir_;
    HeadlessAudio audio_;
    std::vector<std::function<void(InputSink&)>> queued_;
    DrawList last_;
    long long presented_ = 0;
    std::vector<int> loading_;
};

}  // namespace mw
