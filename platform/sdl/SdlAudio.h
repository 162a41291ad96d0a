// Sound through SDL2_mixer: the engine's 32 channels map onto 32 mixer channels.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include <SDL_mixer.h>

#include "platform/Platform.h"

namespace mw {

class SdlAudio : public AudioOut {
public:
    static constexpr int kChannels = 32;

    // dataDir: the assets folder; enabled false keeps every channel silent.
    SdlAudio(std::string dataDir, bool enabled);
    ~SdlAudio() override;

    bool play(int ch, int soundId, const std::string& path, bool loop, double level, double durationMs) override;
    void stop(int ch) override;
    void setLevel(int ch, double level) override;
    bool isPlaying(int ch) override;

    bool deviceOpen() const { return open_; }

private:
    // A channel whose sound cannot be heard still holds it for the sound's length, as if it
    // played, so the game's channel bookkeeping runs the same with or without sound.
    struct Silent {
        bool active = false, loop = false;
        double untilMs = 0;
    };
    Mix_Chunk* chunkFor(const std::string& path);
    static bool inRange(int ch) { return ch >= 0 && ch < kChannels; }

    std::string dataDir_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file is missing or unreadable
    std::array<Silent, kChannels> silent_{};
};

}  // namespace mw
