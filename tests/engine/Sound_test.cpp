// The sound channels: plays, loops, volumes, fades and the channels freed.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

TEST_F(EngineTest, Channels) {
    auto& e = start(1);
    auto& ch = e.channels();
    auto s = e.getSound(7);
    e.playSound(s);
    e.playSound(s);  // overlaps on the next free channel
    EXPECT_EQ(ch.channel(0).sound, s);
    EXPECT_EQ(ch.channel(1).sound, s);
    steps(60);  // the one-shots end and free their channels
    EXPECT_FALSE(ch.channel(0).sound);
    for (int i = 0; i < Channels::kCount; ++i) e.loopSoundOnChannel(e.getSound(8), i);
    e.playSound(s);
    EXPECT_TRUE(Log::contains("No channels available to play sound"));
    ch.fadeOut(6, 2);
    steps(100);
    EXPECT_NEAR(ch.channel(6).level, 0.5, 1e-9);
    e.loopSoundOnChannel(e.getSound(8), 6);  // a new loop ends the fade
    steps(100);
    EXPECT_EQ(ch.channel(6).level, 1);
    ch.setVolume(0.25, 6);
    e.loopSoundOnChannel(e.getSound(8), 6);
    EXPECT_EQ(ch.channel(6).level, 0.25);
    ch.fadeIn(6, 1);
    steps(100);
    EXPECT_EQ(ch.channel(6).level, 1);  // a fade-in goes to 1
    ch.stop(40);
    EXPECT_TRUE(Log::contains("outside 0 to 31"));
    e.loopSoundOnChannel(nullptr, 3);  // no sound: only stops the channel
    EXPECT_FALSE(ch.channel(3).sound);
    ch.stopAll();
    for (int i = 0; i < Channels::kCount; ++i) EXPECT_FALSE(ch.channel(i).sound);
}

}  // namespace
}  // namespace mw::test
