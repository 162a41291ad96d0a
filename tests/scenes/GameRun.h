// The whole game on the headless platform, for scene tests that sweep every scene: the game's
// data read once, a fresh session per run on the same frame loop as the window, and the moves
// a player makes (arrows held, taps, Continue from the title menu).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Registration.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenario/HeadlessSession.h"
#include "tests/support/WalkingPlayer.h"

namespace mw::test {

inline const GameData& gameData() {
    static const GameData d = loadGameData(std::string(MW_SOURCE_DIR) + "/assets");
    return d;
}

// Where the sweeps keep their save slots: in memory where the system has such a folder, since
// every run autosaves and a synced write to disk costs more than the run itself.
inline std::filesystem::path scratchDir() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// An actor's or region's box in scene pixels.
struct Box {
    double x, y, w, h;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool overlaps(const Box& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
    // Overlapping or closer than `gap` on both axes: what the physics reports as a touch.
    bool touches(const Box& o, double gap) const {
        return x < o.right() + gap && o.x < right() + gap && y < o.bottom() + gap && o.y < bottom() + gap;
    }
};
inline Box boxOf(const Actor& a) { return {a.getX(), a.getY(), a.getWidth(), a.getHeight()}; }
inline Box boxOf(const RegionPlacement& r) { return {r.x, r.y, r.width, r.height}; }

using testing_support::walkingPlayerOf;

// The scenes with a walking player, in id order.
inline std::vector<int> walkingScenes() {
    std::vector<int> ids;
    for (const auto& [id, s] : gameData().scenes)
        if (s.hasLayout && walkingPlayerOf(s)) ids.push_back(id);
    return ids;
}

// One play of the game from a given scene and state.
class GameRun {
public:
    explicit GameRun(const std::string& saveDir) : session_(gameData(), saveDir) { Log::clear(); }

    Engine& engine() { return session_.engine(); }
    int scene() { return engine().currentSceneId(); }

    // Starts the engine in `scene` with `attrs` over the data's initial values (a cut, as a
    // walking exit or a scenario's `scene` line arrives).
    void start(int scene, const AttrMap& attrs = {}) { session_.start(scene, attrs); }
    // Arrives in `scene` by a cut with exactly `attrs`, with the named controls held down as
    // the scene loads (a control pressed in one scene stays down in the next).
    void arrive(int scene, const AttrMap& attrs, const std::vector<std::string>& held) {
        start(31);
        for (const auto& [name, v] : attrs) engine().setGameAttribute(name, v);
        for (const auto& c : held) engine().input().simulateKeyPress(c);
        engine().switchNow(scene);
    }
    void frame() { session_.frame(); }
    void runFor(double ms) { session_.runFor(ms); }
    // Frames until `done` answers true or `ms` have passed; true when it answered true.
    template <class Pred>
    bool runUntil(double ms, Pred done) {
        const double end = session_.simulatedMs() + ms;
        while (session_.simulatedMs() < end) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // A mouse click on an actor of the current scene: over it, down, up, a frame between each.
    void tapActor(int n) {
        auto a = engine().getActor(n);
        ASSERT_TRUE(a) << "scene " << scene() << " lacks actor " << n;
        const double x = a->getXCenter(), y = a->getYCenter();
        engine().input().pointerMove(x, y);
        frame();
        engine().input().pointerDown(x, y);
        frame();
        engine().input().pointerUp(x, y);
        frame();
    }

    // Continue from the title menu with a slot that holds `attrs`, "Saved" 1 and "where am i"
    // naming `scene`; answers once that scene has loaded (its fade-in just begun), false when
    // it never came.
    bool continueInto(int scene, AttrMap attrs) {
        attrs["Saved"] = Value(1);
        attrs["where am i"] = Value(gameData().scenes.at(scene).name);
        start(31, attrs);
        frame();
        engine().saveGame("mySave", {});
        runFor(100);
        tapActor(39);
        return runUntil(3000, [&] { return this->scene() == scene; });
    }

private:
    HeadlessSession session_;
};

// A save folder of its own for each test, removed afterwards.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGame();
        Log::setEcho(false);
        dir_ = scratchDir() /
               ("mw-sweep-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::string name = dir_.string();
        for (size_t i = name.rfind("mw-sweep-"); i < name.size(); ++i)
            if (name[i] == '/') name[i] = '_';  // parameterised names hold a slash
        dir_ = name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        Log::setEcho(true);
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<GameRun> newRun() { return std::make_unique<GameRun>(dir_.string()); }
    std::filesystem::path dir_;
};

}  // namespace mw::test
