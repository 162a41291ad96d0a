/*
 * Simulates time, input and sound for runs without a window. Channel calls read the platform's
 * clock through a callback and append to the event list, while the end of a one-shot is worked out
 * when asked. Input waits in a queue until the pump hands it to the sink.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <cmath>

namespace mw {

bool HeadlessAudio::play(int ch, int soundId, const std::string& path, bool loop, double level, double durationMs) {
    if (!inRange(ch)) return false;
    double now = clock_ ? clock_() : 0;
    auto& s = ch_[static_cast<size_t>(ch)];
    s.soundId = soundId;
    s.loop = loop;
    s.active = true;
    s.startMs = now;
    // a duration that is not a number would keep the one-shot sounding for ever
    s.durationMs = std::isfinite(durationMs) && durationMs > 0 ? durationMs : 0;
    s.level = level;
    events_.push_back({Event::Kind::Play, now, ch, soundId, path, loop, level});
    return true;
}

void HeadlessAudio::stop(int ch) {
    if (!inRange(ch)) return;
    auto& s = ch_[static_cast<size_t>(ch)];
    s.active = false;
    events_.push_back({Event::Kind::Stop, clock_ ? clock_() : 0, ch, s.soundId, {}, s.loop, s.level});
}

void HeadlessAudio::setLevel(int ch, double level) {
    if (!inRange(ch)) return;
    auto& s = ch_[static_cast<size_t>(ch)];
    s.level = level;
    events_.push_back({Event::Kind::Level, clock_ ? clock_() : 0, ch, s.soundId, {}, s.loop, level});
}

// A one-shot started at 1000 ms for 500 ms answers false from 1500 on; one stored with duration 0
// ends at the first query.
bool HeadlessAudio::isPlaying(int ch) {
    if (!inRange(ch)) return false;
    auto& s = ch_[static_cast<size_t>(ch)];
    if (!s.active) return false;
    if (s.loop) return true;
    double now = clock_ ? clock_() : 0;
    if (now - s.startMs >= s.durationMs) s.active = false;
    return s.active;
}

double HeadlessAudio::level(int ch) const { return inRange(ch) ? ch_[static_cast<size_t>(ch)].level : 0; }
int HeadlessAudio::soundOn(int ch) const { return inRange(ch) ? ch_[static_cast<size_t>(ch)].soundId : -1; }

// The callback holds this object's address, so the platform must stay where it was built.
HeadlessPlatform::HeadlessPlatform(std::string saveDir)
    : saveDir_(std::move(saveDir)), audio_([this] { return now_; }) {}

void HeadlessPlatform::sleepUntil(double ms) {
    if (ms > now_) now_ = ms;
}

bool HeadlessPlatform::pumpEvents(InputSink& sink) {
    // events queued by a handler go to the next pump
    auto events = std::move(queued_);
    // A moved-from vector has no promised contents, so it is emptied before the handlers can queue
    // more.
    queued_.clear();
    for (auto& e : events) e(sink);
    return !quit_;
}

void HeadlessPlatform::present(const DrawList& frame) {
    last_ = frame;
    ++presented_;
}

}  // namespace mw
