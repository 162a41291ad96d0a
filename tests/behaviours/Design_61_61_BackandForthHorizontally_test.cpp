// "Back and Forth Horizontally", and its vertical twin beside it.
#include "tests/behaviours/BehaviourFixture.h"

#include "behaviours/Design_61_61_BackandForthHorizontally.h"
#include "engine/Registry.h"

namespace mw::btest {

class Patrol : public BehaviourTest {};

// Records the velocity at each change instead of at fixed steps, so the test does not depend on
// the exact step in which a patrol turns.
TEST_F(Patrol, TurnsAtEachBoundWithItsAnimation) {
    // centre x 110: the path runs from 60 to 160
    place(1, kBox, 100, 100, "Back and Forth Horizontally",
          {{"Distance Left", "50"}, {"Distance Right", "50"}, {"Speed", "20"}, {"Initial Direction", "2"}});
    place(2, kBox, 300, 100, "Back and Forth Vertically",
          {{"Distance Up", "30"}, {"Distance Down", "30"}, {"Speed", "10"}, {"Initial Direction", "-1"}});
    start();
    auto& h = of<Design_61_61_BackandForthHorizontally>(1, "Back and Forth Horizontally");
    // The path is measured from the centre at the start: 110 - 50 = 60 and 110 + 50 = 160.
    EXPECT_EQ(h._Start, 60);
    EXPECT_EQ(h._End, 160);
    // The initial direction multiplies the speed, so 2 * 20 = 40. That lasts until the first turn,
    // which sets plain 20 or -20.
    EXPECT_EQ(actor(1)->getXVelocity(), 40);
    std::vector<double> hTurns, vTurns;
    double hv = actor(1)->getXVelocity(), vv = actor(2)->getYVelocity();
    for (int i = 0; i < 2000; ++i) {
        steps(1);
        // The inner assignment updates the last seen value while storing it, so one turn is
        // recorded once however long the new velocity lasts.
        if (actor(1)->getXVelocity() != hv) hTurns.push_back(hv = actor(1)->getXVelocity());
        if (actor(2)->getYVelocity() != vv) vTurns.push_back(vv = actor(2)->getYVelocity());
        EXPECT_GE(actor(1)->getXCenter(), 60 - 4);  // a step of travel past a bound at most
        EXPECT_LE(actor(1)->getXCenter(), 160 + 4);
    }
    ASSERT_GE(hTurns.size(), 3u);
    EXPECT_EQ(hTurns[0], -20);  // past the end at twice the speed, back at exactly "Speed"
    EXPECT_EQ(hTurns[1], 20);
    EXPECT_EQ(hTurns[2], -20);
    ASSERT_GE(vTurns.size(), 2u);
    // The vertical patrol starts upwards at -1 * 10, so its first change is to 10, downwards.
    EXPECT_EQ(vTurns[0], 10);
    EXPECT_EQ(vTurns[1], -10);
    EXPECT_EQ(actor(2)->getAnimation(), "Start");  // the vertical patrol never switches animations
}

TEST_F(Patrol, AnimationsFollowTheBoundsAndADisabledPatrolStays) {
    // The path runs from 110 to 120 and the centre starts exactly on its lower bound, which does
    // not count as past it.
    place(1, kBox, 100, 100, "Back and Forth Horizontally", {{"Distance Left", "0"}, {"Distance Right", "10"}});
    place(2, kBox, 300, 100, "Back and Forth Horizontally", {{"Distance Left", "-5"}});
    start();
    EXPECT_EQ(actor(1)->getXVelocity(), 0);  // "Initial Direction" 0: at rest inside the path
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), 0);
    // With -5 the path starts at 310 + 5 = 315. The centre, at 310, lies before it, so the first
    // step sends the actor right.
    EXPECT_EQ(actor(2)->getXVelocity(), 10);  // a negative distance puts the start ahead
    EXPECT_EQ(actor(2)->getAnimation(), "Animation 0");
    // The centre is now at 210, past the end at 120, which gives the resting actor its first
    // velocity, to the left.
    actor(1)->setX(200);
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), -10);
    EXPECT_EQ(actor(1)->getAnimation(), "Animation 1");
    actor(1)->disableBehavior("Back and Forth Horizontally");
    // This puts the centre at 10, before the start at 110. An enabled patrol would turn right
    // here; the disabled one keeps its -10.
    actor(1)->setX(0);
    steps(1);
    EXPECT_EQ(actor(1)->getXVelocity(), -10);
}

// A scene's debugging switch, as a game's data may carry one.
class GameDebugger : public SceneScript {
public:
    // Each attribute is tied to a field by its address, under the name that the scene data below
    // uses.
    GameDebugger(Engine* e, ActorPtr) : SceneScript(e) {
        attribute("Enabled", "_Enabled", &enabled, AttrKind::Any);
        attribute("Custom Color", "_CustomColor", &color, AttrKind::Any);
        attribute("Stroke Thickness", "_StrokeThickness", &thickness, AttrKind::Any);
    }
    Value enabled, color, thickness;
};

TEST_F(Patrol, TheDebugLineNeedsAnEnabledGameDebugger) {
    // The name must equal the className of the definition below, and both must be in place before
    // the start that builds the scene.
    registerScript<GameDebugger>("scripts.TestGameDebugger");
    BehaviorDef dbg;
    dbg.id = 9000;
    dbg.name = "Game Debugger";
    dbg.className = "scripts.TestGameDebugger";
    dbg.actorType = false;
    dbg.attributes = {{"Enabled", AttrKind::Any}, {"Custom Color", AttrKind::Any}, {"Stroke Thickness", AttrKind::Any}};
    data_.behaviors[9000] = dbg;
    place(1, kBox, 100, 100, "Back and Forth Horizontally", {{"Distance Left", "50"}, {"Distance Right", "30"}});
    // Reads engine_ at each call, so after a restart it looks at the new engine's frame.
    auto lines = [&] {
        std::vector<DrawOp> out;
        for (const auto& op : engine_->lastFrame())
            if (op.kind == DrawOp::Kind::Line) out.push_back(op);
        return out;
    };
    start();
    steps(1);
    EXPECT_TRUE(lines().empty());  // no debugger in the scene
    struct Case {
        const char* enabled;
        bool drawn;
    };
    for (const Case c : {Case{"false", false}, Case{"abc", false}, Case{"1", true}, Case{"true", true}}) {
        SCOPED_TRACE(c.enabled);
        // Replaces the scene's behaviours instead of adding to them, so each case has exactly one
        // debugger.
        data_.scenes[1].behaviors = {{"Game Debugger", true,
                                      {{"Enabled", c.enabled}, {"Custom Color", "16711680"}, {"Stroke Thickness", "2.7"}}}};
        start();
        steps(1);
        auto l = lines();
        ASSERT_EQ(l.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(l[0].x, 60);
        // The line's w holds the x of its far end, 110 + 30 = 140, not its length of 80.
        EXPECT_EQ(l[0].w, 140);
        EXPECT_EQ(l[0].y, 110);
        // 16711680 is 0xff0000, red; the drawn colour has a full alpha byte after it.
        EXPECT_EQ(l[0].color, 0xff0000ffu);
        // The thickness 2.7 loses its fraction.
        EXPECT_EQ(l[0].size, 2);
    }
}

}  // namespace mw::btest
