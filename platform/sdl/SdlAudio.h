// Sound through SDL2_mixer: the engine's 32 channels map onto 32 mixer channels.
//
// Nothing slow happens on the caller's thread. A worker opens the sound device (on a machine
// without a sound card SDL can take 100 ms to find that out) and then decodes each sound the
// first time it is played, one after another in the order they were asked for. A channel
// whose sound is not decoded yet waits, counted as playing, with its level and loop kept,
// and starts the moment its sound is ready; a stop or another play on it in the meantime
// cancels the wait. Decoded sounds are kept for their next play, within a memory budget:
// past it the ones played longest ago go, never one that a channel is playing.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "engine/AudioOut.h"

namespace mw {

class SdlAudio : public AudioOut {
public:
    static constexpr int kChannels = 32;
    // bytes of decoded sound kept: two thirds of the game's, decoded; a scene plays a few
    static constexpr long long kDefaultBudget = 64LL << 20;

    // dataDir: the assets folder; enabled false keeps every channel silent.
    SdlAudio(std::string dataDir, bool enabled, long long budgetBytes = kDefaultBudget);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False only when the file is known to be missing or unreadable (logged once), or the
    // channel does not exist: a sound still decoding answers true.
    bool play(int ch, int soundId, const std::string& path, bool loop, double level, double durationMs) override;
    void stop(int ch) override;
    void setLevel(int ch, double level) override;
    bool isPlaying(int ch) override;

    // Logs what the worker could not do (a device that would not open, a file that would
    // not decode); the platform calls it every frame, so the log is written on its thread.
    void poll();
    // Waits until the device has opened or failed to; true when it is open.
    bool deviceOpen();

    // For tests: while held, the worker decodes nothing (the device still opens).
    void holdDecoding(bool held);
    // For tests: decoded bytes kept, and sounds decoded so far.
    long long keptBytes();
    int decodedCount();

private:
    // A channel whose sound cannot be heard still holds it for the sound's length, as if it
    // played, so the game's channel bookkeeping runs the same with or without sound.
    struct Channel {
        enum class State { Free, Waiting, Playing, Silent } state = State::Free;
        std::string path;
        bool loop = false;
        double level = 1;
        double askedMs = 0, durationMs = 0;
    };
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        bool failed = false;   // missing or unreadable: silence, logged once
        bool decoded = false;  // the worker is done with it
        long long lastUse = 0;
    };
    enum class Device { Opening, Open, Off };

    void work();
    bool openDevice();
    void startWaiting(const std::string& path);  // the channels waiting for it, now that it is decoded
    void silence(int ch, double fromMs);
    bool start(int ch, Mix_Chunk* chunk);
    void forgetOld();
    long long bytesKept() const;  // decoded bytes, with m_ held
    bool onAChannel(const Mix_Chunk* chunk) const;
    std::string file(const std::string& path) const;
    static bool inRange(int ch) { return ch >= 0 && ch < kChannels; }

    const std::string dataDir_;
    const long long budget_;
    std::mutex m_;
    std::condition_variable wake_, changed_;
    Device device_ = Device::Off;
    std::array<Channel, kChannels> channels_{};
    std::map<std::string, Sound> sounds_;
    std::deque<std::string> queue_;  // to decode, in the order asked
    std::vector<std::string> messages_;  // for the log, from the worker
    long long uses_ = 0;
    int decoded_ = 0;
    bool held_ = false, quit_ = false;
    std::thread worker_;
};

}  // namespace mw
