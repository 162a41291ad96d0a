/*
 * Plays sounds on mixer channels while a worker thread opens the device and decodes files. play
 * marks a channel Waiting and queues a sound not seen before; the worker decodes it unlocked, then
 * starts each channel still waiting for it. A channel that cannot be heard turns Silent and is
 * timed by the clock instead. The mutex m_ guards the channels, the sound table, the queue and the
 * messages, and the private helpers that touch them expect it to be held already. Worker errors
 * are stored as messages until poll logs them on the caller's thread.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/sdl/AssetFile.h"

namespace mw {

namespace {
double nowMs() { return static_cast<double>(SDL_GetTicks64()); }
int mixVolume(double level) {
    // NaN would pass through the clamp, so it is caught first; infinities also give 0. A level of
    // 0.5 becomes 64 of the mixer's 128.
    if (!std::isfinite(level)) return 0;
    return static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(std::string dataDir, bool enabled, long long budgetBytes)
    : dataDir_(std::move(dataDir)), budget_(budgetBytes) {
    // The device stays Off here and no worker starts, so play turns every channel Silent.
    if (!enabled) return;
    // Set before the thread exists, so deviceOpen waits for the worker's result instead of reading
    // Off.
    device_ = Device::Opening;
    worker_ = std::thread([this] {
        work();
        SDL_TLSCleanup();  // SDL's own per-thread state (its error text): not a thread SDL made
    });
}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard<std::mutex> lk(m_);
        quit_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A decode in progress is finished first. After the join no other thread uses the members, so
    // the rest runs without the lock.
    if (worker_.joinable()) worker_.join();
    // When opening failed, openDevice has already undone its own SDL steps, and no sound was
    // decoded.
    if (device_ != Device::Open) return;
    // Channels stop before their chunks are freed, as the mixer reads chunk memory while playing.
    Mix_HaltChannel(-1);
    for (auto& [path, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::file(const std::string& path) const { return assetFile(dataDir_, path); }

bool SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::lock_guard<std::mutex> lk(m_);
        messages_.push_back(std::string("Sound off: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the shutdown calls, which may replace the error text.
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard<std::mutex> lk(m_);
        messages_.push_back("Sound off: " + why);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

void SdlAudio::work() {
    const bool open = openDevice();
    std::unique_lock<std::mutex> lk(m_);
    device_ = open ? Device::Open : Device::Off;
    if (!open) {
        // what waited for the device plays as silence from when it was asked for
        for (int ch = 0; ch < kChannels; ++ch)
            if (channels_[static_cast<size_t>(ch)].state == Channel::State::Waiting)
                silence(ch, channels_[static_cast<size_t>(ch)].askedMs);
        queue_.clear();
    }
    changed_.notify_all();
    if (!open) return;
    for (;;) {
        // quit_ is tested first so that holding the decoder cannot block the destructor's join.
        wake_.wait(lk, [&] { return quit_ || (!held_ && !queue_.empty()); });
        if (quit_) return;
        const std::string path = queue_.front();
        queue_.pop_front();
        // Decoding runs without the lock, so play and stop never wait for a file. The channels may
        // change meanwhile, which is why startWaiting checks state and path afresh.
        lk.unlock();
        Mix_Chunk* chunk = Mix_LoadWAV(file(path).c_str());
        const std::string why = chunk ? std::string() : Mix_GetError();
        lk.lock();
        ++decoded_;
        Sound& s = sounds_[path];
        s.decoded = true;
        s.chunk = chunk;
        s.failed = !chunk;
        if (!chunk) messages_.push_back("Missing sound: " + file(path) + " (" + why + ")");
        startWaiting(path);
        forgetOld();
        changed_.notify_all();
    }
}

// Several channels may wait for one sound, and all of them start here. A channel stopped or given
// another path since then no longer matches.
void SdlAudio::startWaiting(const std::string& path) {
    const Sound& s = sounds_[path];
    for (int ch = 0; ch < kChannels; ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.state != Channel::State::Waiting || c.path != path) continue;
        if (!s.chunk || !start(ch, s.chunk)) silence(ch, c.askedMs);
    }
}

// Starts the channel's sound at its level; false when the mixer would not.
bool SdlAudio::start(int ch, Mix_Chunk* chunk) {
    Channel& c = channels_[static_cast<size_t>(ch)];
    // The mixer keeps a channel's volume from one sound to the next, so it is set before playback
    // begins.
    Mix_Volume(ch, mixVolume(c.level));
    if (Mix_PlayChannel(ch, chunk, c.loop ? -1 : 0) != ch) return false;
    c.state = Channel::State::Playing;
    return true;
}

void SdlAudio::silence(int ch, double fromMs) {
    Channel& c = channels_[static_cast<size_t>(ch)];
    c.state = Channel::State::Silent;
    c.askedMs = fromMs;
}

bool SdlAudio::onAChannel(const Mix_Chunk* chunk) const {
    // A channel's state stays Playing after its sound ends by itself, so the mixer is asked too;
    // otherwise a finished sound could never be forgotten.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].state == Channel::State::Playing && Mix_GetChunk(ch) == chunk &&
            Mix_Playing(ch))
            return true;
    return false;
}

// Past the budget, the sounds played longest ago go, never one a channel is playing; what
// could not be read stays remembered, so it is logged once.
void SdlAudio::forgetOld() {
    long long total = bytesKept();
    while (total > budget_) {
        auto oldest = sounds_.end();
        for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
            if (!it->second.chunk || onAChannel(it->second.chunk)) continue;
            if (oldest == sounds_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == sounds_.end()) return;  // all of it is sounding
        total -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        // With the entry gone, the next play of this path queues it for decoding again.
        sounds_.erase(oldest);
    }
}

bool SdlAudio::play(int ch, int, const std::string& path, bool loop, double level, double durationMs) {
    if (!inRange(ch)) return false;
    // poll locks m_ itself, so it must come before the lock below.
    poll();
    std::lock_guard<std::mutex> lk(m_);
    Channel& c = channels_[static_cast<size_t>(ch)];
    if (c.state == Channel::State::Playing) Mix_HaltChannel(ch);
    c = Channel{Channel::State::Waiting, path, loop, level, nowMs(), std::max(0.0, durationMs)};
    if (device_ == Device::Off) {
        silence(ch, c.askedMs);
        return false;
    }
    auto it = sounds_.find(path);
    if (it == sounds_.end()) {
        // a missing file is known at once; reading one is the worker's
        if (::access(file(path).c_str(), R_OK) != 0) {
            Log::line("Missing sound: " + file(path));  // once: the miss is remembered
            sounds_[path] = Sound{nullptr, true, true, 0};
            silence(ch, c.askedMs);
            return false;
        }
        // The entry goes in before the sound is decoded, so a second play of the same path finds
        // it and does not queue it twice.
        it = sounds_.emplace(path, Sound{}).first;
        queue_.push_back(path);
        wake_.notify_one();
    }
    Sound& s = it->second;
    s.lastUse = ++uses_;
    if (s.failed) {
        silence(ch, c.askedMs);
        return false;
    }
    // Without a chunk the channel stays Waiting and startWaiting takes over. A mixer refusal
    // leaves it Silent, yet the answer is still true because the file is good.
    if (s.chunk && device_ == Device::Open && !start(ch, s.chunk)) silence(ch, c.askedMs);
    return true;  // playing, or waiting for its sound
}

void SdlAudio::stop(int ch) {
    if (!inRange(ch)) return;
    std::lock_guard<std::mutex> lk(m_);
    Channel& c = channels_[static_cast<size_t>(ch)];
    if (c.state == Channel::State::Playing) Mix_HaltChannel(ch);
    // Back to Free, which also cancels a wait: the sound may still be decoded, but it will not
    // start here.
    c = Channel{};
}

void SdlAudio::setLevel(int ch, double level) {
    if (!inRange(ch)) return;
    std::lock_guard<std::mutex> lk(m_);
    Channel& c = channels_[static_cast<size_t>(ch)];
    // Kept in every state, so a waiting channel starts at the latest level.
    c.level = level;
    if (c.state == Channel::State::Playing) Mix_Volume(ch, mixVolume(level));
}

bool SdlAudio::isPlaying(int ch) {
    if (!inRange(ch)) return false;
    std::lock_guard<std::mutex> lk(m_);
    const Channel& c = channels_[static_cast<size_t>(ch)];
    switch (c.state) {
        case Channel::State::Free: return false;
        case Channel::State::Waiting: return true;
        // A sound of 500 ms asked for at 1000 counts as playing until just before 1500; a loop
        // lasts until it is stopped or replaced.
        case Channel::State::Silent: return c.loop || nowMs() < c.askedMs + c.durationMs;
        case Channel::State::Playing: return Mix_Playing(ch) != 0;
    }
    return false;
}

void SdlAudio::poll() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lk(m_);
        // Taken out in one swap, so the worker is not held up while the log is written.
        lines.swap(messages_);
    }
    for (const auto& l : lines) Log::line(l);
}

bool SdlAudio::deviceOpen() {
    std::unique_lock<std::mutex> lk(m_);
    changed_.wait(lk, [&] { return device_ != Device::Opening; });
    return device_ == Device::Open;
}

void SdlAudio::holdDecoding(bool held) {
    {
        std::lock_guard<std::mutex> lk(m_);
        held_ = held;
    }
    // On release, this wakes the worker for whatever was queued during the hold.
    wake_.notify_all();
}

long long SdlAudio::bytesKept() const {
    long long total = 0;
    for (const auto& [path, s] : sounds_)
        if (s.chunk) total += s.chunk->alen;
    return total;
}

long long SdlAudio::keptBytes() {
    std::lock_guard<std::mutex> lk(m_);
    return bytesKept();
}

// Failed decodes count as well, and a sound decoded again after being forgotten counts twice.
int SdlAudio::decodedCount() {
    std::lock_guard<std::mutex> lk(m_);
    return decoded_;
}

}  // namespace mw
