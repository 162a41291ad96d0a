/*
 * Keeps the state of the sound channels and mirrors it to an optional audio output. Starts go
 * through one routine that replaces what the channel held; timed fades only record their course,
 * and step moves the level along it and frees finished one-shots. Without an output the state
 * still changes, but a one-shot then holds its channel until it is stopped or replaced.
 */
#include "engine/Sound.h"

#include <algorithm>

#include "engine/AudioOut.h"
#include "engine/GameData.h"
#include "engine/Log.h"

namespace mw {

bool Channels::valid(int ch) {
    if (ch >= 0 && ch < kCount) return true;
    Log::line("Sound channel " + std::to_string(ch) + " is outside 0 to 31; ignored");
    return false;
}

// Callers check ch first; a null sound just empties the channel.
void Channels::start(SoundPtr s, int ch, bool loop, double nowMs) {
    auto& c = ch_[static_cast<size_t>(ch)];
    if (c.sound && out_) out_->stop(ch);
    c.sound = nullptr;
    c.fading = false;  // a play or loop ends a fade running there
    if (!s) return;
    c.sound = s;
    c.loop = loop;
    // Back to the channel's volume, so a sound started after a fade out is not silent.
    c.level = c.volume;
    played_.push_back({nowMs, s->id, ch, loop});
    Log::trace(std::string(loop ? "loop" : "play") + " sound " + std::to_string(s->id) + " on channel " +
               std::to_string(ch));
    if (out_) out_->play(ch, s->id, s->path(), loop, c.level, s->durationMs);
}

void Channels::play(SoundPtr s, double nowMs) {
    if (!s) return;
    // A channel is free only when its sound is null; one faded to 0 still counts as taken.
    for (int i = 0; i < kCount; ++i) {
        if (!ch_[static_cast<size_t>(i)].sound) {
            start(std::move(s), i, false, nowMs);
            return;
        }
    }
    Log::line("No channels available to play sound");
}

void Channels::playOn(SoundPtr s, int ch, double nowMs) {
    if (!valid(ch)) return;
    start(std::move(s), ch, false, nowMs);
}

void Channels::loopOn(SoundPtr s, int ch, double nowMs) {
    if (!valid(ch)) return;
    start(std::move(s), ch, true, nowMs);
}

void Channels::fadeOut(int ch, double seconds) { fadeTo(ch, 0, seconds, "fade out"); }

void Channels::fadeIn(int ch, double seconds) { fadeTo(ch, 1, seconds, "fade in"); }

// Fades are linear in engine time; the sound keeps running (a loop keeps looping at 0).
void Channels::fadeTo(int ch, double target, double seconds, const char* what) {
    if (!valid(ch)) return;
    auto& c = ch_[static_cast<size_t>(ch)];
    if (!c.sound) return;
    Log::trace(std::string(what) + " channel " + std::to_string(ch) + " over " + formatNumber(seconds) + " s");
    // Zero, negative and NaN durations all fail this test and jump to the target at once.
    if (!(seconds > 0)) {
        c.fading = false;
        c.level = target;
        applyLevel(ch);
        return;
    }
    c.fading = true;
    // Starting from the present level lets a new fade take over a running one without a jump.
    c.fadeFrom = c.level;
    c.fadeTo = target;
    c.fadeMs = seconds * 1000;
    c.fadeElapsed = 0;
}

void Channels::stop(int ch) {
    if (!valid(ch)) return;
    auto& c = ch_[static_cast<size_t>(ch)];
    if (c.sound) Log::trace("stop channel " + std::to_string(ch));
    c.sound = nullptr;
    c.fading = false;
    if (out_) out_->stop(ch);
}

void Channels::stopAll() {
    for (int i = 0; i < kCount; ++i) {
        auto& c = ch_[static_cast<size_t>(i)];
        c.sound = nullptr;
        c.fading = false;
        if (out_) out_->stop(i);
    }
    Log::trace("stop all sounds");
}

void Channels::setVolume(double v, int ch) {
    if (!valid(ch)) return;
    // std::clamp would let NaN through, as its comparisons with NaN are false.
    if (!(v == v)) v = 0;  // NaN
    v = std::clamp(v, 0.0, 1.0);
    auto& c = ch_[static_cast<size_t>(ch)];
    c.volume = v;
    c.level = v;
    // A fade left running would overwrite the new level at the next step.
    c.fading = false;
    Log::trace("volume of channel " + std::to_string(ch) + " set to " + formatNumber(v));
    applyLevel(ch);
}

void Channels::applyLevel(int ch) {
    const auto& c = ch_[static_cast<size_t>(ch)];
    if (c.sound && out_) out_->setLevel(ch, c.level);
}

void Channels::step(double dtMs) {
    for (int i = 0; i < kCount; ++i) {
        auto& c = ch_[static_cast<size_t>(i)];
        if (!c.sound) continue;
        if (c.fading) {
            c.fadeElapsed += dtMs;
            double t = c.fadeMs > 0 ? std::min(1.0, c.fadeElapsed / c.fadeMs) : 1.0;
            // Fading from 0.8 to 0 over 2 s, 500 ms in: t is 0.25 and the level 0.6.
            c.level = c.fadeFrom + (c.fadeTo - c.fadeFrom) * t;
            if (t >= 1.0) c.fading = false;
            applyLevel(i);
        }
        if (!c.loop && out_ && !out_->isPlaying(i)) c.sound = nullptr;  // the one-shot ended
    }
}

// Records outlive stop, so a sound stopped since still counts.
bool Channels::wasPlayed(int soundId) const {
    return std::any_of(played_.begin(), played_.end(), [&](const PlayRecord& r) { return r.soundId == soundId; });
}

}  // namespace mw
