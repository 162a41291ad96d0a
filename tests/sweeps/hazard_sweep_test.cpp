// No hazard (the dog, a boulder, a knock-back hazard, a falling obstacle) touches the player as
// a scene loads, or anywhere the player can stand in one of the scene's exits (walking into an
// exit while a fade-in refuses it, the player goes on to the edge), in every scene and story
// state the whole walkthrough passes through. The one hazard the rules make active everywhere
// is the dog while it hunts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/ScenarioRunner.h"
#include "tests/scenes/GameRun.h"

namespace mw::test {
namespace {

// A scene as the walkthrough came into it: the attributes and the controls held at the switch.
struct Visit {
    int scene = 0;
    AttrMap attrs;
    std::vector<std::string> held;
};

// Every scene end hands the recorder the state that the next scene loads with.
struct Recorder {
    std::vector<Visit> visits;
    std::optional<Visit> next;  // the state of the switch under way; its scene is known at its end

    void sceneEnds(const Engine& e) {
        if (next && e.currentSceneId() > 0) {
            next->scene = e.currentSceneId();
            visits.push_back(*next);
        }
        // the dog's control outlasts the camp that presses it; the arrows are let go here
        next = Visit{0, e.gameAttributes(), {}};
        if (e.input().isKeyDown("dog run")) next->held.push_back("dog run");
    }
};

struct Walkthrough {
    std::vector<Visit> visits;  // each state once per scene
    std::string failure;        // what the walkthrough itself said when it failed
};

// Plays tests/scenarios/full_game.scn and keeps the scenes it came into, with their states.
Walkthrough playWalkthrough() {
    Recorder rec;
    std::ostringstream out;
    const auto dir = scratchDir() / ("mw-walkthrough-" + std::to_string(::getpid()));
    int rc;
    {
        ScenarioRunner runner(gameData(), dir.string(), out);
        runner.setWatch({{}, {}, [&rec](const Engine& e) { rec.sceneEnds(e); }});
        rc = runner.runFile(std::string(MW_SOURCE_DIR) + "/tests/scenarios/full_game.scn");
    }
    std::filesystem::remove_all(dir);

    Walkthrough w;
    if (rc != 0) w.failure = "the walkthrough itself fails:\n" + out.str();
    std::set<std::string> seen;
    for (auto& v : rec.visits) {
        std::string key = std::to_string(v.scene);
        for (const auto& [k, val] : v.attrs)
            if (k != "where am i") key += "|" + k + "=" + val.text();
        for (const auto& h : v.held) key += "|held " + h;
        if (seen.insert(key).second) w.visits.push_back(std::move(v));
    }
    return w;
}

bool isHazardType(const std::string& typeName) {
    static const std::set<std::string> kinds = {"ChasingDog", "BoulderHazard", "KnockBackHazard", "FallingObstacle"};
    return kinds.count(typeName) > 0;
}
bool isHazard(const Actor& a) { return isHazardType(a.typeName()); }

// The hazards of the walking scenes all come from their layouts (only the first flight creates
// some, its falling obstacles, and a plane has no exits): a scene whose layout places none needs
// only the check at load.
bool layoutPlacesAHazard(const SceneDef& s) {
    for (const auto& a : s.actors)
        if (isHazardType(gameData().actorTypes.at(a.type)->name)) return true;
    return false;
}

// The hazards the scene's own rules make active wherever the player is.
bool activeEverywhere(const Actor& hazard, Engine& e) {
    return hazard.typeName() == "ChasingDog" && equalsLiteral(e.getGameAttribute("is dog there"), 1);
}

// The player of the scene: its walking player, or the plane of a flying scene.
ActorPtr playerOf(Engine& e, const SceneDef& s) {
    if (auto n = walkingPlayerOf(s)) return e.getActor(*n);
    for (const auto& a : e.actors())
        if (a->isAlive() && a->typeName() == "PlayerPlane") return a;
    return nullptr;
}

// Where a walking player can stand in each exit at the stage's sides: every place from its
// first step into the region to the edge, which it cannot pass.
std::vector<std::pair<int, Box>> exitStands(Engine& e, const SceneDef& s, const Box& player) {
    std::vector<std::pair<int, Box>> out;
    for (const auto& rp : s.regions) {
        auto r = e.getRegion(rp.number);
        if (!r || !r->isAlive()) continue;
        const Box rb{r->getX(), r->getY(), r->getWidth(), r->getHeight()};
        const bool onTheWay = rb.y < player.bottom() && player.y < rb.bottom();
        const bool atASide = rb.x <= 0 || rb.right() >= s.width;
        if (!onTheWay || !atASide || rb.right() <= 0 || rb.x >= s.width) continue;
        const double first = std::max(0.0, rb.x - player.w + 1);
        const double last = std::min(s.width - player.w, rb.right() - 1);
        out.push_back({rp.number, {first, player.y, last - first + player.w, player.h}});
    }
    return out;
}

constexpr double kTouchGap = 0.5;     // boxes this close count as touching
constexpr double kLoadMs = 300;       // "at load": the first frames
constexpr double kStandMs = 10000;    // long enough for a hazard's own round trip

class HazardSweep : public GameRunTest {};

TEST_F(HazardSweep, NoHazardTouchesThePlayerAtLoadOrInAnExit) {
    const Walkthrough walk = playWalkthrough();
    ASSERT_TRUE(walk.failure.empty()) << walk.failure;
    ASSERT_GT(walk.visits.size(), 50u);
    std::set<int> scenes;
    for (const Visit& v : walk.visits) {
        const SceneDef& s = gameData().scenes.at(v.scene);
        if (!s.hasLayout) continue;
        auto run = newRun();
        run->arrive(v.scene, v.attrs, v.held);
        Engine& e = run->engine();
        ActorPtr player = playerOf(e, s);
        if (!player) continue;
        scenes.insert(v.scene);
        const Box start = boxOf(*player);
        const auto stands = walkingPlayerOf(s) ? exitStands(e, s, start) : std::vector<std::pair<int, Box>>{};
        std::ostringstream state;
        state << "scene " << v.scene << " at story step " << v.attrs.at("INTERNALGLOBALSCORE").text();
        for (const char* a : {"Dog Run", "is dog there", "Boulder", "flyplane"})
            if (v.attrs.count(a)) state << ", \"" << a << "\" " << v.attrs.at(a).text();
        bool failed = false;
        double t = 0;
        run->runUntil(layoutPlacesAHazard(s) ? kStandMs : kLoadMs, [&] {
            if (run->scene() != v.scene || failed) return true;
            for (const auto& h : e.actors()) {
                if (!h->isAlive() || !isHazard(*h) || activeEverywhere(*h, e)) continue;
                const Box hb = boxOf(*h);
                if (t <= kLoadMs && player->isAlive() && boxOf(*player).touches(hb, kTouchGap)) {
                    ADD_FAILURE() << state.str() << ": " << h->typeName() << " (actor " << h->number()
                                  << ") touches the player at load, at " << t << " ms";
                    failed = true;
                }
                for (const auto& [n, stand] : stands) {
                    if (stand.touches(hb, kTouchGap)) {
                        ADD_FAILURE() << state.str() << ": " << h->typeName() << " (actor " << h->number()
                                      << ") at (" << hb.x << ", " << hb.y << ") reaches the player standing in exit region "
                                      << n << ", at " << t << " ms";
                        failed = true;
                    }
                }
            }
            t += HeadlessSession::kFrameMs;
            return failed;
        });
    }
    std::ostringstream covered;
    for (int id : scenes) covered << " " << id;
    RecordProperty("scenes", covered.str());
    EXPECT_GT(scenes.size(), 30u) << covered.str();
}

}  // namespace
}  // namespace mw::test
