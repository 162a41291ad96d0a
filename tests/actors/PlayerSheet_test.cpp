/*
 * Checks what the player's sheet does on touching a hazard: the scene switch, its sounds and fade,
 * the release of the controls and the changes to game attributes. It also covers the camera
 * centring on creation. Most tests start the player clear of the hazard and then set his x, so
 * that contact begins at a known step. The contact step requests the switch and the next one
 * enters the new scene, so the old scene's state is checked in between.
 */
#include "tests/actors/SheetFixture.h"

namespace mw::test {
namespace {

using namespace mw::actors;

// Unset is a case of its own: the knock-back goes to 36 on false and 35 on true, but does nothing
// when the attribute was never set.
enum class Cfl { True, False, Unset };

struct HazardCase {
    const char* what;
    int hazard;
    Cfl cfl;
    int target;       // -1: no switch
    double fadeInS;   // of the switch
    std::vector<int> sounds;
    bool playerGone;
    Value cflAfter;   // none: left unset
};

void setCfl(Engine& e, Cfl c) {
    // Unset makes no call, so the attribute stays none instead of becoming false.
    if (c != Cfl::Unset) e.setGameAttribute("Come from left", Value(c == Cfl::True));
}

// The player walks right into a hazard standing just ahead of him.
TEST_F(SheetTest, HazardsSwitchFadeAndSound) {
    // Only the knock-back depends on the flag and removes the player. The dog goes to 100 and
    // leaves the flag as it was; the boulder goes to 61 and writes false, even over an unset flag.
    const HazardCase cases[] = {
        {"knock-back, came from the right", type::KnockBackHazard, Cfl::False, 36, 5, {728, 729}, true, Value(false)},
        {"knock-back, came from the left", type::KnockBackHazard, Cfl::True, 35, 5, {728, 729}, true, Value(true)},
        {"knock-back, flag never set", type::KnockBackHazard, Cfl::Unset, -1, 0, {}, false, Value()},
        {"dog, flag false", type::ChasingDog, Cfl::False, 100, 0, {636, 729}, false, Value(false)},
        {"dog, flag true", type::ChasingDog, Cfl::True, 100, 0, {636, 729}, false, Value(true)},
        {"dog, flag never set", type::ChasingDog, Cfl::Unset, 100, 0, {636, 729}, false, Value()},
        {"boulder, flag false", type::BoulderHazard, Cfl::False, 61, 5, {729}, false, Value(false)},
        {"boulder, flag true", type::BoulderHazard, Cfl::True, 61, 5, {729}, false, Value(false)},
        {"boulder, flag never set", type::BoulderHazard, Cfl::Unset, 61, 5, {729}, false, Value(false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts afresh; the unset rows rely on no flag being left over from the row
        // before.
        auto& e = start({place(1, type::Player, 100, 200), place(2, c.hazard, 200, 200)}, "", nullptr,
                        [&](Engine& en) { setCfl(en, c.cfl); });
        auto player = e.getActor(1);
        e.input().simulateKeyPress("right");
        // Any non-zero value would do: it makes the boulder's reset to 0 visible below.
        e.setGameAttribute("Boulder", Value(3));
        // The player is 32 px wide, so his right edge moves from 132 to 202, 2 px into the hazard
        // at 200.
        player->setX(170);  // now overlapping the hazard
        steps(1);
        EXPECT_EQ(e.input().isKeyDown("right"), c.target < 0) << "both controls let go with the switch";
        for (int s : c.sounds) EXPECT_EQ(playedCount(s), 1) << s;
        if (c.sounds.empty()) {
            EXPECT_TRUE(e.channels().played().empty());
        }
        EXPECT_EQ(player->isAlive(), !c.playerGone);
        if (c.target < 0) {
            // Contact goes on through these steps, so the hazard must stay without effect each
            // time, not just on the first touch.
            steps(10);
            EXPECT_EQ(e.currentSceneId(), kTestScene);
            EXPECT_TRUE(player->isAlive()) << "the scene keeps its player";
            EXPECT_TRUE(e.getGameAttribute("Come from left").isNone());
            continue;
        }
        Value cfl = e.getGameAttribute("Come from left");
        if (c.cflAfter.isNone()) EXPECT_TRUE(cfl.isNone());
        else EXPECT_TRUE(cfl.isBool() && cfl == c.cflAfter);
        if (c.hazard == type::BoulderHazard) {
            Value b = e.getGameAttribute("Boulder");
            EXPECT_EQ(b.kind(), ValueKind::Int);
            EXPECT_EQ(b.integer(), 0);
        }
        steps(1);  // the 0 s fade-out ends the scene at the next frame
        EXPECT_EQ(e.currentSceneId(), c.target);
        EXPECT_EQ(e.transitionRunning(), c.fadeInS > 0);
        // At 100 steps a second a 5 s fade takes 500 steps; the 2 extra leave room for its end.
        steps(static_cast<int>(c.fadeInS * 100) + 2);
        EXPECT_FALSE(e.transitionRunning());
    }
}

TEST_F(SheetTest, HazardsReleaseLeftBeforeRight) {
    auto& e = start({place(1, type::Player, 100, 200), place(2, type::ChasingDog, 200, 200)});
    e.input().simulateKeyPress("left");
    e.input().simulateKeyPress("right");
    e.getActor(1)->setX(170);
    steps(1);
    EXPECT_FALSE(e.input().isKeyDown("left"));
    EXPECT_FALSE(e.input().isKeyDown("right"));
}

TEST_F(SheetTest, DogFadesTheChaseChannelOut) {
    auto& e = start({place(1, type::Player, 100, 200), place(2, type::ChasingDog, 200, 200)});
    // The channel needs a playing loop before the contact, or there would be nothing to fade.
    auto loop = std::make_shared<SoundRef>();
    loop->id = 634;
    e.loopSoundOnChannel(loop, 23);
    e.getActor(1)->setX(170);
    steps(1);
    EXPECT_TRUE(e.channels().channel(23).fading);
    // 210 steps are 2.1 s, by which time the fade has to be practically finished.
    steps(210);
    EXPECT_NEAR(e.channels().channel(23).level, 0, 0.01);
}

TEST_F(SheetTest, KnockBackWaitsWhileAFadeRunsAndThenHappens) {
    auto& e = start({place(1, type::Player, 100, 200), place(2, type::KnockBackHazard, 200, 200)}, "", nullptr,
                    [](Engine& en) { en.setGameAttribute("Come from left", Value(false)); });
    e.switchScene(kTestScene, createFadeOut(0), createFadeIn(1));  // arrive with a 1 s fade-in
    steps(1);
    ASSERT_TRUE(e.transitionRunning());
    // Looked up after the step that reloads the scene, so this is the actor of the scene now
    // running.
    auto player = e.getActor(1);
    player->setX(170);
    // With the step above this makes 0.51 s, still inside the 1 s fade-in.
    steps(50);
    EXPECT_TRUE(player->isAlive()) << "the player stays while the switch cannot happen";
    EXPECT_EQ(playedCount(728), 0);
    EXPECT_TRUE(Log::contains("knock-back held"));
    // The player has not moved since, so the knock-back must answer a lasting contact; one that
    // acted only on first touch would be lost to the fade.
    steps(60);  // the fade is over; the contact still lasts
    EXPECT_FALSE(player->isAlive());
    EXPECT_EQ(playedCount(728), 1);
    steps(1);
    EXPECT_EQ(e.currentSceneId(), 36);
}

TEST_F(SheetTest, OtherActorsAndDisabledSheetDoNothing) {
    // The flag is set, so a missing flag cannot be the reason that nothing happens.
    auto& e = start({place(1, type::Player, 100, 200), place(2, type::FallingObstacle, 150, 200)}, "", nullptr,
                    [](Engine& en) { en.setGameAttribute("Come from left", Value(true)); });
    steps(5);  // touches a hazard-group actor of another type
    EXPECT_TRUE(e.getActor(1)->isAlive());
    EXPECT_FALSE(e.switchPending());

    auto& e2 = start({place(1, type::Player, 100, 200), place(2, type::BoulderHazard, 300, 200)});
    // Disabled before the move to 280, which puts his right edge at 312, past the boulder's 300.
    e2.getActor(1)->disableBehavior(sheetClass(type::Player));
    e2.getActor(1)->setX(280);
    steps(3);
    EXPECT_FALSE(e2.switchPending());
    EXPECT_EQ(e2.currentSceneId(), kTestScene);
}

TEST_F(SheetTest, PlayerCentresTheCameraOnceAndDeclaresGoleft) {
    auto& e = start({place(1, type::Player, 704, 200)});
    EXPECT_EQ(e.screenX(), 720 - 240);
    auto player = e.getActor(1);
    // Moving him far off without the camera following shows that the centring happens at creation
    // only.
    player->setX(1000);
    steps(5);
    EXPECT_EQ(e.screenX(), 720 - 240);
    // The sheet is expected as the last behavior in the actor's list; a behavior added after it
    // would break this lookup.
    auto sheet = player->behaviors().back()->script;
    EXPECT_EQ(sheet->className(), "ActorEvents_0");
    EXPECT_EQ(sheet->toInternalName("goleft"), "_goleft");
    EXPECT_EQ(sheet->getAttribute("_goleft").numeric(), 0);
}

}  // namespace
}  // namespace mw::test
