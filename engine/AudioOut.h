// Sound output behind the engine's 32 channels. The engine owns the channel model (volumes,
// fades, which channel plays what); a backend only makes it audible.
#pragma once

#include <string>

namespace mw {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts `path` (relative to the assets folder) on channel ch at the given level.
    // Returns false when the file could not be played (missing: the backend logs it once).
    virtual bool play(int ch, int soundId, const std::string& path, bool loop, double level, double durationMs) = 0;
    virtual void stop(int ch) = 0;
    virtual void setLevel(int ch, double level) = 0;  // 0..1
    // True while the channel's one-shot is still sounding.
    virtual bool isPlaying(int ch) = 0;
};

}  // namespace mw
