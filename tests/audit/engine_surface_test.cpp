// Engine operations the sheets call that the main engine tests leave aside: shouts, the
// reload of the scene, queued atlases, actor drawing on and off, drawing order, the guards
// against non-finite numbers, the accelerometer's first reading and the seeded numbers.
#include <cmath>
#include <limits>

#include "tests/engine/EngineFixture.h"

namespace mw::test {
namespace {

// An actor behaviour that draws a line from its actor's corner, then its name.
class LineDrawer : public ActorScript {
public:
    LineDrawer(Engine* e, ActorPtr a) : ActorScript(e, std::move(a)) {}
    void init() override {
        addWhenDrawingListener([](G& g, double, double) {
            // The "actor" text below is what the drawing order test searches the frame for, so
            // both must change together.
            g.drawLine(0, 0, 10, 5);
            g.drawString("actor", 2, 3);
        });
    }
};

class EngineSurfaceTest : public EngineTest {
protected:
    // The fixture game with the line drawer on actor 11 of every scene.
    Engine& startDrawing(int scene, std::function<void(ProgSheet&)> init) {
        // The sheet is tied together by strings: this name must equal the record's className, and
        // the name pushed onto actor 11 must equal the record's name.
        registerScript<LineDrawer>("scripts.AuditLineDrawer");
        GameData d = fixtureData();
        BehaviorDef drawer;
        drawer.id = 60;
        drawer.name = "Line Drawer";
        drawer.className = "scripts.AuditLineDrawer";
        drawer.actorType = true;
        d.behaviors[60] = drawer;
        for (auto& [id, s] : d.scenes)
            for (auto& a : s.actors)
                if (a.number == 11) a.behaviors.push_back({"Line Drawer", true, {}});
        return startWith(std::move(d), scene, std::move(init));
    }
    // Wraps the number in a one-element list, the form in which these tests hand the Counter's
    // block its argument.
    static Value addArgs(double n) { return Value::newList({Value(n)}); }
};

TEST_F(EngineSurfaceTest, ShoutToSceneReachesEveryEnabledSceneBehaviour) {
    auto& e = start(1);
    e.shoutToScene("_customBlock_Add", addArgs(2));
    // The count starts at 5, as the reload test below also shows, so one shout of 2 gives 7.
    EXPECT_TRUE(equalsLiteral(e.sayToScene("Counter", "_customBlock_Get", Value()), 7));
    e.sceneBehavior("Counter")->enabled = false;
    e.shoutToScene("_customBlock_Add", addArgs(2));
    // Enabled again before the count is read, so both readings are taken in the same state. Had
    // the second shout arrived, the count would be 9.
    e.sceneBehavior("Counter")->enabled = true;
    EXPECT_TRUE(equalsLiteral(e.sayToScene("Counter", "_customBlock_Get", Value()), 7));
    e.shoutToScene("noSuchMessage", Value());  // nobody answers it: nothing happens
    EXPECT_TRUE(equalsLiteral(e.sayToScene("Counter", "_customBlock_Get", Value()), 7));
}

TEST_F(EngineSurfaceTest, ReloadingTheSceneStartsItAfreshAndKeepsTheAttributes) {
    int inits = 0, oldTicks = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        // The init runs again on the reload. Only the first run adds the listener, since one added
        // by the second would keep oldTicks rising and hide whether the old one was dropped.
        if (++inits == 1) s.addWhenUpdatedListener(nullptr, [&](double) { ++oldTicks; });
    });
    auto before = e.getActor(10);
    before->setX(250);
    e.setGameAttribute("hit", Value(4));
    e.sayToScene("Counter", "_customBlock_Add", addArgs(1));
    e.reloadCurrentScene(createFadeOut(0), createFadeIn(0));
    steps(2);
    // Counted only after two steps have let the empty fades and the switch go through, because the
    // old scene may still tick until then.
    const int ticksAtReload = oldTicks;
    steps(5);
    EXPECT_EQ(e.currentSceneId(), 1);
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(oldTicks, ticksAtReload) << "the old scene's listeners are gone";
    EXPECT_NE(e.getActor(10), before);
    EXPECT_EQ(e.getActor(10)->getX(), 100) << "the layout's place again";
    // The count was 6 before the reload and is back at 5, while the game attribute set beside it
    // keeps its 4: behaviour state goes with the scene, attributes do not.
    EXPECT_TRUE(equalsLiteral(e.sayToScene("Counter", "_customBlock_Get", Value()), 5));
    EXPECT_TRUE(equalsLiteral(e.getGameAttribute("hit"), 4));
}

TEST_F(EngineSurfaceTest, ReloadDuringAFadeIsIgnoredLikeAnySwitch) {
    auto& e = start(1);
    e.switchScene(2, createFadeOut(1), createFadeIn(0));
    // Ten steps are a tenth of the one-second fade, so the reload arrives while the switch to
    // scene 2 is still pending. The hundred steps after it carry the fade past its end.
    steps(10);
    e.reloadCurrentScene(createFadeOut(0), createFadeIn(0));
    steps(100);
    EXPECT_EQ(e.currentSceneId(), 2);
}

TEST_F(EngineSurfaceTest, AnAtlasLoadsWithTheNextScene) {
    auto& e = start(1);
    e.assets().set("1-0.png", {"assets/graphics/1x/sprite-1-0.png"});
    e.loadAtlas(4);
    steps(3);
    EXPECT_TRUE(e.loadedAtlases().empty()) << "queued until the next scene";
    e.switchScene(2, createFadeOut(0), createFadeIn(0));
    steps(2);
    EXPECT_EQ(e.loadedAtlases(), std::vector<int>{4});
    EXPECT_TRUE(e.assets().has("1-0.png")) << "the catalogue's entries stay";
    // A second switch with nothing newly queued: the list must still hold a single 4, neither
    // repeated nor dropped.
    e.switchScene(3, createFadeOut(0), createFadeIn(0));
    steps(2);
    EXPECT_EQ(e.loadedAtlases(), std::vector<int>{4}) << "applied once";
}

int imagesLabelled(const DrawList& f, const std::string& label) {
    int n = 0;
    // The comparison yields 0 or 1, so each matching image operation adds one to the count.
    for (const auto& op : f) n += op.kind == DrawOp::Kind::Image && op.label == label;
    return n;
}

TEST_F(EngineSurfaceTest, ActorDrawingCanBeSwitchedOffAndOn) {
    auto& e = start(1);
    steps(1);
    const int shown = imagesLabelled(e.lastFrame(), "Box");
    // With two or more boxes at first, one must remain after the other is hidden, so the check
    // cannot pass by all the boxes vanishing.
    ASSERT_GE(shown, 2);
    e.getActor(10)->disableActorDrawing();
    steps(1);
    EXPECT_EQ(imagesLabelled(e.lastFrame(), "Box"), shown - 1);
    EXPECT_TRUE(e.getActor(10)->isAlive()) << "still in the scene, only not drawn";
    e.getActor(10)->enableActorDrawing();
    steps(1);
    EXPECT_EQ(imagesLabelled(e.lastFrame(), "Box"), shown);
}

TEST_F(EngineSurfaceTest, ActorDrawingRunsAtTheActorThenTheSceneDrawsOnScreen) {
    auto& e = startDrawing(2, [](ProgSheet& s) {
        s.addWhenDrawingListener([](G& g, double, double) {
            g.translateToScreen();
            g.alpha = 0.5;
            g.drawString("scene", 1, 2);
        });
    });
    // Far enough right for the camera to scroll. At a scroll of zero, world and screen positions
    // would coincide and the position checks below would prove nothing.
    e.getActor(11)->setX(600);
    e.cameraFollow(e.getActor(11));
    const double scroll = e.screenX();
    ASSERT_GT(scroll, 0);
    steps(1);
    const DrawList& f = e.lastFrame();
    // Each index stays at -1 until its operation is found, and the last match wins. The assertions
    // after the loop stop the test before a -1 could be used as an index.
    int line = -1, actorText = -1, sceneText = -1, walker = -1;
    for (int i = 0; i < static_cast<int>(f.size()); ++i) {
        const auto& op = f[static_cast<size_t>(i)];
        if (op.kind == DrawOp::Kind::Line) line = i;
        if (op.kind == DrawOp::Kind::Text && op.text == "actor") actorText = i;
        if (op.kind == DrawOp::Kind::Text && op.text == "scene") sceneText = i;
        if (op.kind == DrawOp::Kind::Image && op.x == 600 - scroll) walker = i;
    }
    ASSERT_GE(walker, 0);
    ASSERT_GE(line, 0);
    ASSERT_GE(actorText, 0);
    ASSERT_GE(sceneText, 0);
    EXPECT_GT(line, walker) << "an actor's drawing follows its image";
    EXPECT_LT(actorText, sceneText) << "actors draw before the scene's behaviours";
    const auto& l = f[static_cast<size_t>(line)];
    EXPECT_EQ(l.x, 600 - scroll) << "from the actor's screen position";
    // For a line, w and h hold the end point and not a size: 600 + 10 less the scroll across, and
    // 100 + 5 down.
    EXPECT_EQ(l.w, 610 - scroll);
    EXPECT_EQ(l.h, 105);
    EXPECT_EQ(f[static_cast<size_t>(sceneText)].x, 1) << "translated to the screen";
    EXPECT_EQ(f[static_cast<size_t>(sceneText)].alpha, 0.5);
}

TEST_F(EngineSurfaceTest, NonFiniteNumbersAreRefusedAndLogged) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(Actor&)> call;
    };
    // Some calls mix good and bad arguments. They must be refused whole: a location of (nan, 40)
    // leaves y at 100 too, and a grow to 2 with a bad time leaves the scale at 1.
    const Case cases[] = {
        {"x", [&](Actor& a) { a.setX(nan); }},
        {"y", [&](Actor& a) { a.setY(-inf); }},
        {"location", [&](Actor& a) { a.setLocation(inf, inf); }},
        {"location, one coordinate bad", [&](Actor& a) { a.setLocation(nan, 40); }},
        {"scale", [&](Actor& a) { a.setScale(nan, 1); }},
        {"grow", [&](Actor& a) { a.growTo(inf, 1, 1, Linear::easeNone); }},
        {"grow time", [&](Actor& a) { a.growTo(2, 2, nan, Linear::easeNone); }},
        {"move", [&](Actor& a) { a.moveBy(nan, 0, 1, Linear::easeNone); }},
        {"move time", [&](Actor& a) { a.moveBy(10, 10, inf, Linear::easeNone); }},
        {"angle", [&](Actor& a) { a.setAngle(inf); }},
        {"velocity", [&](Actor& a) { a.setVelocity(nan, 10); }},
        {"angular velocity", [&](Actor& a) { a.setAngularVelocity(nan); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& e = start(1);
        // Cleared after the start, so the refusal found below belongs to this case and not to an
        // earlier one.
        Log::clear();
        auto a = e.getActor(10);
        c.call(*a);
        // One and a half seconds, longer than the one-second tweens in the table, so a tween or
        // velocity that was wrongly accepted would have shown itself in the values below.
        steps(150);
        EXPECT_EQ(a->getX(), 100);
        EXPECT_EQ(a->getY(), 100);
        EXPECT_EQ(a->getScaleX(), 1);
        EXPECT_EQ(a->getScaleY(), 1);
        EXPECT_EQ(a->getAngle(), 0);
        EXPECT_EQ(a->getXVelocity(), 0);
        EXPECT_TRUE(Log::contains("Refused a non-finite value"));
    }
}

TEST_F(EngineSurfaceTest, NegativeTweenDurationsCompleteAtOnce) {
    auto& e = start(1);
    auto a = e.getActor(10);
    a->moveBy(30, -20, -1, Linear::easeNone);
    // Checked before any step has run: 100 + 30 and 100 - 20 are in place as soon as the call
    // returns.
    EXPECT_EQ(a->getX(), 130);
    EXPECT_EQ(a->getY(), 80);
    a->growTo(0.5, 0.25, -0.1, Linear::easeNone);
    EXPECT_EQ(a->getScaleX(), 0.5);
    EXPECT_EQ(a->getScaleY(), 0.25);
    // Further steps must not apply the finished tweens a second time.
    steps(5);
    EXPECT_EQ(a->getX(), 130);
    EXPECT_EQ(a->getScaleX(), 0.5);
}

TEST_F(EngineSurfaceTest, TheAccelerometerReadsZeroUntilItsFirstReadingAndRefreshesAfterTheStep) {
    // Starts at -1, which no reading here equals, so a later 0 shows that the listener really ran.
    double seenInStep = -1;
    auto& e = start(1, [&](ProgSheet& s) {
        s.addWhenUpdatedListener(nullptr, [&](double) { seenInStep = s.engine().input().accelX(); });
    });
    steps(1);
    EXPECT_EQ(e.input().accelX(), 0);
    EXPECT_EQ(e.input().accelY(), 0);
    e.input().accelerometer(0.5, -0.25);
    EXPECT_EQ(e.input().accelX(), 0) << "read after a step, not at once";
    steps(1);
    EXPECT_EQ(seenInStep, 0) << "the step that was running saw the old reading";
    EXPECT_EQ(e.input().accelX(), 0.5);
    EXPECT_EQ(e.input().accelY(), -0.25);
    // The listener runs before the refresh, so a new reading reaches the scripts one step late: 0
    // in the step above, 0.5 in this one.
    steps(1);
    EXPECT_EQ(seenInStep, 0.5);
}

TEST_F(EngineSurfaceTest, AScenesScriptsReadingTheTiltMakeItOneThatSteersByTilt) {
    int inits = 0;
    auto& e = start(1, [&](ProgSheet& s) {
        // The value is thrown away because the act of reading is what sets the flag. Only the
        // first load adds the listener, so the reloaded scene never reads the tilt.
        if (++inits == 1) s.addWhenUpdatedListener(nullptr, [&](double) { (void)s.engine().input().accelY(); });
    });
    EXPECT_FALSE(e.input().readsTilt()) << "nothing has read it yet";
    steps(1);
    EXPECT_TRUE(e.input().readsTilt());
    e.reloadCurrentScene(createFadeOut(0), createFadeIn(0));  // loaded again, its sheet reads nothing
    steps(2);
    EXPECT_EQ(inits, 2);
    EXPECT_FALSE(e.input().readsTilt());
}

TEST_F(EngineSurfaceTest, SeededRandomNumbersRepeatAndStayInRange) {
    auto draw = [this](std::uint64_t seed) {
        // Every draw starts a new scene and seeds before the first number, so the results can
        // differ only through the seed.
        auto& e = start(1);
        e.seedRandom(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            // Both ends of the whole-number range can come up, while the fraction below may be 0
            // but never 1.
            long long n = e.randomInt(-3, 3);
            EXPECT_GE(n, -3);
            EXPECT_LE(n, 3);
            double f = e.randomFloat();
            EXPECT_GE(f, 0);
            EXPECT_LT(f, 1);
            out.push_back(static_cast<double>(n));
            out.push_back(f);
        }
        return out;
    };
    const auto a = draw(11);
    // Exact equality is meant: all 100 values, whole numbers and fractions in turn, must repeat in
    // the same order.
    EXPECT_EQ(draw(11), a);
    EXPECT_NE(draw(12), a);
}

}  // namespace
}  // namespace mw::test
