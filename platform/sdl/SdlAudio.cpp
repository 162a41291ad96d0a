#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace mw {

namespace {
std::string underData(const std::string& dataDir, const std::string& path) {
    const std::string pre = "assets/";
    const std::string rel = path.rfind(pre, 0) == 0 ? path.substr(pre.size()) : path;
    return dataDir.empty() ? rel : dataDir + "/" + rel;
}
double nowMs() { return static_cast<double>(SDL_GetTicks64()); }
int mixVolume(double level) {
    if (!std::isfinite(level)) return 0;
    return static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(std::string dataDir, bool enabled) : dataDir_(std::move(dataDir)) {
    if (!enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::line(std::string("Sound off: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::line(std::string("Sound off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    const std::string file = underData(dataDir_, path);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::line("Missing sound: " + file);  // once: the miss is remembered
    chunks_[path] = chunk;
    return chunk;
}

bool SdlAudio::play(int ch, int soundId, const std::string& path, bool loop, double level, double durationMs) {
    if (!inRange(ch)) return false;
    Mix_Chunk* chunk = open_ ? chunkFor(path) : nullptr;
    if (chunk) {
        silent_[ch] = Silent{};
        Mix_Volume(ch, mixVolume(level));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) == ch) return true;
    } else if (open_) {
        Mix_HaltChannel(ch);
    }
    silent_[ch] = Silent{true, loop, nowMs() + std::max(0.0, durationMs)};
    return false;
}

void SdlAudio::stop(int ch) {
    if (!inRange(ch)) return;
    silent_[ch] = Silent{};
    if (open_) Mix_HaltChannel(ch);
}

void SdlAudio::setLevel(int ch, double level) {
    if (inRange(ch) && open_) Mix_Volume(ch, mixVolume(level));
}

bool SdlAudio::isPlaying(int ch) {
    if (!inRange(ch)) return false;
    const Silent& s = silent_[ch];
    if (s.active) return s.loop || nowMs() < s.untilMs;
    return open_ && Mix_Playing(ch) != 0;
}

}  // namespace mw
