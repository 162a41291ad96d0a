// The 32 sound channels: what each plays, its volume, its playing level and fades.
#pragma once

#include <array>
#include <vector>

#include "engine/Value.h"

namespace mw {

class AudioOut;

struct Channel {
    SoundPtr sound;       // what the channel holds (null: free)
    bool loop = false;
    double volume = 1;    // setVolumeForChannel, kept for later sounds
    double level = 1;     // playing level moved by fades
    bool fading = false;
    double fadeFrom = 0, fadeTo = 0, fadeMs = 0, fadeElapsed = 0;
};

struct PlayRecord {
    double timeMs;
    int soundId;
    int channel;
    bool loop;
};

class Channels {
public:
    static constexpr int kCount = 32;
    void setOutput(AudioOut* out) { out_ = out; }
    static bool valid(int ch);  // logs and answers false outside 0..31

    void play(SoundPtr s, double nowMs);  // lowest free channel
    void playOn(SoundPtr s, int ch, double nowMs);
    void loopOn(SoundPtr s, int ch, double nowMs);
    void fadeOut(int ch, double seconds);
    void fadeIn(int ch, double seconds);
    void stop(int ch);
    void stopAll();
    void setVolume(double v, int ch);
    // Advances fades by dt of engine time and frees channels whose one-shot ended.
    void step(double dtMs);

    const Channel& channel(int ch) const { return ch_[static_cast<size_t>(ch)]; }
    const std::vector<PlayRecord>& played() const { return played_; }
    bool wasPlayed(int soundId) const;

private:
    void start(SoundPtr s, int ch, bool loop, double nowMs);
    void applyLevel(int ch);
    void fadeTo(int ch, double target, double seconds, const char* what);
    std::array<Channel, kCount> ch_{};
    AudioOut* out_ = nullptr;
    std::vector<PlayRecord> played_;
};

}  // namespace mw
