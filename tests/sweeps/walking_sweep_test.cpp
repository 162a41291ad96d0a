// Every walking player, however it came into its scene, walks out through an exit or stays on
// the stage: held against either edge for long, it never walks off. The ways in: walking over
// from each neighbour (the arrow still held as the street changes), and Continue, whose
// 1-second fade-in refuses the exits, with the player at the entry and at the layout's place.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "tests/scenes/GameRun.h"

namespace mw::test {
namespace {

// A state in which no once-only cut-in or chase waits on the walk, so that walking only walks.
AttrMap calmState() {
    return {
        {"INTERNALGLOBALSCORE", Value(16.0)}, {"potrait", Value(1)},        {"so quiet", Value(1)},
        {"motherdream", Value(1)},            {"hit", Value(1)},            {"office window", Value(1)},
        {"Crow gone", Value(2)},              {"Head spin", Value(1)},      {"corville", Value(1)},
        {"hangover", Value(1)},               {"Dog Run", Value(1)},        {"is dog there", Value(0)},
        {"injail", Value(1)},                 {"where i live text", Value(1)}, {"flyplane", Value(1)},
        {"wolf", Value(1)},                   {"Boulder", Value(2)},        {"Got Map", Value(true)},
        {"can use car", Value(3)},            {"Mansion locked", Value(2)}, {"telescope", Value(1)},
    };
}

constexpr double kHoldMs = 6000;       // longer than any walk across the stage
constexpr int kStillFrames = 20;       // this long without moving: pinned at an edge, or frozen

class WalkingSweep : public GameRunTest, public ::testing::WithParamInterface<int> {
protected:
    // Holds `control` until the scene changes, the player has stood still for a while, or the
    // hold has lasted kHoldMs; a player that leaves the stage while its scene goes on fails.
    // Answers true when the scene is still the same at the end.
    bool hold(GameRun& run, const char* control, const std::string& how) {
        const int scene = run.scene();
        const SceneDef& s = gameData().scenes.at(scene);
        const auto player = walkingPlayerOf(s);
        if (!player) return true;
        Engine& e = run.engine();
        e.input().simulateKeyPress(control);
        double lastX = NAN;
        int still = 0;
        run.runUntil(kHoldMs, [&] {
            if (run.scene() != scene) return true;
            auto a = e.getActor(*player);
            if (!a || !a->isAlive()) return false;  // knocked back: the scene is on its way out
            const Box b = boxOf(*a);
            if (b.x < -0.5 || b.right() > s.width + 0.5 || b.y < -0.5 || b.bottom() > s.height + 0.5) {
                ADD_FAILURE() << "scene " << scene << " " << how << ", holding " << control
                              << ": the player walked off the stage, at (" << b.x << ", " << b.y << ")";
                return true;
            }
            still = std::fabs(b.x - lastX) < 1e-6 ? still + 1 : 0;
            lastX = b.x;
            return still >= kStillFrames;
        });
        e.input().simulateKeyRelease(control);
        return run.scene() == scene;
    }

    // Hold one arrow, then (still in the same scene) the other.
    void holdBoth(GameRun& run, const char* first, const char* second, const std::string& how) {
        if (hold(run, first, how) && !HasFailure()) hold(run, second, how);
    }

    std::string name(int scene) { return "\"" + gameData().scenes.at(scene).name + "\""; }
};

TEST_P(WalkingSweep, NoWayInLetsThePlayerWalkOffTheStage) {
    const int scene = GetParam();
    const char* order[2][2] = {{"left", "right"}, {"right", "left"}};

    // by Continue, with the player at the entry and at the layout's place
    for (bool fromLeft : {true, false}) {
        for (auto& o : order) {
            auto run = newRun();
            AttrMap attrs = calmState();
            attrs["Come from left"] = Value(fromLeft);
            ASSERT_TRUE(run->continueInto(scene, attrs)) << "Continue never reached scene " << scene;
            std::ostringstream how;
            how << name(scene) << " by Continue (\"Come from left\" " << (fromLeft ? "true" : "false") << ")";
            holdBoth(*run, o[0], o[1], how.str());
        }
    }

    // walking out of this scene into each neighbour, then about in the neighbour
    for (const char* out : {"left", "right"}) {
        for (auto& o : order) {
            auto run = newRun();
            run->start(scene, calmState());
            run->frame();
            if (hold(*run, out, name(scene) + " from its layout place")) break;  // no way out there
            const int next = run->scene();
            if (!walkingPlayerOf(gameData().scenes.at(next))) break;
            std::ostringstream how;
            how << name(next) << " walked into from " << name(scene) << " (holding " << out << ")";
            holdBoth(*run, o[0], o[1], how.str());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, WalkingSweep, ::testing::ValuesIn(walkingScenes()),
                         [](const ::testing::TestParamInfo<int>& p) { return "Scene" + std::to_string(p.param); });

}  // namespace
}  // namespace mw::test
