/*
 * Drives HeadlessPlatform by hand and checks its clock, audio channels, input queue and kept
 * frame. Time moves by explicit calls, so each test can state exact moments. Audio calls go in
 * through AudioOut and are read back through isPlaying or the recorder's events, while input waits
 * in a queue until pumpEvents hands it to a sink.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using Kind = HeadlessAudio::Event::Kind;

// advance adds to the clock and sleepUntil names an absolute time, so 15.5 followed by
// sleepUntil(100) reads 100, not 115.5. A target already past or a negative step leaves the clock
// alone.
TEST(HeadlessPlatform, ClockMovesOnlyWhenTold) {
    HeadlessPlatform p("/tmp/somewhere");
    EXPECT_EQ(p.nowMs(), 0);
    p.advance(15.5);
    EXPECT_DOUBLE_EQ(p.nowMs(), 15.5);
    p.sleepUntil(100);
    EXPECT_DOUBLE_EQ(p.nowMs(), 100);
    p.sleepUntil(50);  // never backwards
    EXPECT_DOUBLE_EQ(p.nowMs(), 100);
    p.advance(-5);
    EXPECT_DOUBLE_EQ(p.nowMs(), 100);
    EXPECT_EQ(p.saveDir(), "/tmp/somewhere");
}

// The end is exclusive: a 300 ms one-shot still plays at 299 and is over at 300. The looping sound
// gets the same 300 and outlasts it, until stop.
TEST(HeadlessPlatform, OneShotPlaysForItsDurationLoopsUntilStopped) {
    HeadlessPlatform p;
    AudioOut& a = p.audio();
    EXPECT_TRUE(a.play(3, 436, "sfx/sound-436.ogg", false, 1, 300));
    EXPECT_TRUE(a.play(6, 676, "music/sound-676.ogg", true, 0.5, 300));
    p.advance(299);
    EXPECT_TRUE(a.isPlaying(3));
    p.advance(1);
    EXPECT_FALSE(a.isPlaying(3));
    EXPECT_TRUE(a.isPlaying(6));
    p.advance(100000);
    EXPECT_TRUE(a.isPlaying(6));
    a.stop(6);
    EXPECT_FALSE(a.isPlaying(6));
    EXPECT_FALSE(a.isPlaying(7));
}

// Each event carries the clock's time at the call: the level change at 40, the stop at 40 + 10 =
// 50. The recorder still answers the channel's last level after the stop.
TEST(HeadlessPlatform, RecordsEveryChannelEventWithItsTime) {
    HeadlessPlatform p;
    AudioOut& a = p.audio();
    a.play(6, 676, "music/sound-676.ogg", true, 1, 1000);
    p.advance(40);
    a.setLevel(6, 0.25);
    p.advance(10);
    a.stop(6);
    const auto& ev = p.recorder().events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Kind::Play);
    EXPECT_EQ(ev[0].soundId, 676);
    EXPECT_TRUE(ev[0].loop);
    EXPECT_EQ(ev[0].path, "music/sound-676.ogg");
    EXPECT_EQ(ev[1].kind, Kind::Level);
    EXPECT_DOUBLE_EQ(ev[1].timeMs, 40);
    EXPECT_DOUBLE_EQ(ev[1].level, 0.25);
    EXPECT_EQ(ev[2].kind, Kind::Stop);
    EXPECT_DOUBLE_EQ(ev[2].timeMs, 50);
    EXPECT_DOUBLE_EQ(p.recorder().level(6), 0.25);
}

// A refused call leaves no event either, so the recorder stays empty after all four.
TEST(HeadlessPlatform, ChannelsOutsideTheRangeAreRefused) {
    HeadlessPlatform p;
    AudioOut& a = p.audio();
    EXPECT_FALSE(a.play(-1, 1, "x", false, 1, 100));
    EXPECT_FALSE(a.play(32, 1, "x", false, 1, 100));
    a.stop(40);
    a.setLevel(-3, 1);
    EXPECT_FALSE(a.isPlaying(99));
    EXPECT_TRUE(p.recorder().events().empty());
}

// NaN compares false with everything, so an end time computed from it needs its own handling.
TEST(HeadlessPlatform, BadDurationsEndAtOnce) {
    HeadlessPlatform p;
    AudioOut& a = p.audio();
    a.play(1, 1, "x", false, 1, std::numeric_limits<double>::quiet_NaN());
    a.play(2, 1, "x", false, 1, -5);
    EXPECT_FALSE(a.isPlaying(1));
    EXPECT_FALSE(a.isPlaying(2));
}

// Writes the calls down as text in order of arrival; a move keeps just its x, cut to an integer.
struct SinkLog : InputSink {
    std::vector<std::string> got;
    void pointerMove(double x, double y) override { got.push_back("move " + std::to_string(int(x))); }
    void pointerDown(double, double) override { got.push_back("down"); }
    void pointerUp(double, double) override { got.push_back("up"); }
    void playerPointer(PointerEvent, double, double) override {}
    void keyDown(int k) override { got.push_back("key " + std::to_string(k)); }
    void keyUp(int) override {}
    void accelerometer(double, double) override {}
    void joystick(int, double, double) override {}
};

// The second pump adds nothing, since delivered input leaves the queue. The pump's answer stays
// true until a quit is requested.
TEST(HeadlessPlatform, QueuedInputArrivesInOrderAtThePump) {
    HeadlessPlatform p;
    SinkLog sink;
    p.queueInput([](InputSink& s) { s.pointerMove(10, 0); });
    p.queueInput([](InputSink& s) { s.pointerDown(10, 0); });
    p.queueInput([](InputSink& s) { s.keyDown(37); });
    EXPECT_TRUE(sink.got.empty());
    EXPECT_TRUE(p.pumpEvents(sink));
    EXPECT_EQ(sink.got, (std::vector<std::string>{"move 10", "down", "key 37"}));
    EXPECT_TRUE(p.pumpEvents(sink));
    EXPECT_EQ(sink.got.size(), 3u);
    p.requestQuit();
    EXPECT_FALSE(p.pumpEvents(sink));
}

TEST(HeadlessPlatform, KeepsTheLastFrame) {
    HeadlessPlatform p;
    DrawList f(2);
    f[1].text = "Back";
    p.present(f);
    p.present(f);
    EXPECT_EQ(p.framesPresented(), 2);
    ASSERT_EQ(p.lastFrame().size(), 2u);
    EXPECT_EQ(p.lastFrame()[1].text, "Back");
}

}  // namespace
}  // namespace mw
