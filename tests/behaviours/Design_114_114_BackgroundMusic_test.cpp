/*
 * Starts scenes with the music behaviour and reads what the engine's channels recorded as played.
 * One test varies the channel text, the other enters a second scene that has music of its own and
 * an actor far out of view.
 */
#include "tests/behaviours/BehaviourFixture.h"

namespace mw::btest {

class BackgroundMusic : public BehaviourTest {};

TEST_F(BackgroundMusic, LoopsOnTheWholeChannelAndRefusesOthers) {
    struct Case {
        const char* channel;
        int played;  // -1: nothing
    };
    // Fractions are cut, so "2.9" plays on 2. 31 is the last channel; 32, -1 and the huge 1e300
    // are refused with a log line.
    const Case cases[] = {{"0", 0}, {"2.9", 2}, {"31", 31}, {"32", -1}, {"-1", -1}, {"1e300", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        data_ = behaviourData();
        sceneBehaviour("Background Music", {{"Channel", c.channel}, {"Music to Play", "8"}});
        Engine& e = start();
        const auto& played = e.channels().played();
        if (c.played < 0) {
            EXPECT_TRUE(played.empty());
            EXPECT_TRUE(Log::contains("is not one of 0 to 31; no music"));
        } else {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].channel, c.played);
            EXPECT_EQ(played[0].soundId, 8);
            EXPECT_TRUE(played[0].loop);
        }
    }
}

TEST_F(BackgroundMusic, ReenteringRestartsTheMusicAndAlwaysSimulateRunsOffScreen) {
    sceneBehaviour("Background Music", {{"Music to Play", "8"}, {"Stop Channel First", "false"}}, 1);
    sceneBehaviour("Background Music", {{"Music to Play", "8"}}, 2);
    place(1, kPlayer, 5000, 5000, "Always Simulate", {}, 2);
    Engine& e = start(1);
    e.switchNow(2);
    // One entry per scene entered: the second scene plays the same music again.
    EXPECT_EQ(e.channels().played().size(), 2u);
    EXPECT_TRUE(actor(1)->isAlwaysSimulated());
    EXPECT_TRUE(e.isSimulated(*actor(1)));
}

}  // namespace mw::btest
