// A seeded detour off the walkthrough: a fresh game takes up a save by Continue, and a player
// wanders for 30 to 120 s of game time doing what players do off the route. Taps and touches
// on what is on the stage (never on things parked off it), held left and right (keys and the
// on-screen arrows), the Map and the back buttons, tilts (most of all in the flights, where a
// crash starts the flight again), waits, and quitting at any moment: the game ends there and
// a fresh one over the same save folder takes the slot up by Continue, as a restart would.
//
// Besides the random moves it makes on purpose the ones that strand players: a tap while a
// fade runs and then a quit before the next scene has saved; the Map, a back button, a walk
// out or a quit while a timed sequence a tap started is still pending; and, right after the
// story step rises, leaving the scene and coming back, and there doing the same again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "tests/reliability/RecordedPlay.h"

namespace mw::reliability {

struct DetourPlay {
    // The script of each life of the game, from its boot: `marrowdeep --script` each in turn
    // over a copy of the starting slot replays the detour.
    std::vector<std::string> lives;
    std::vector<AttrMap> saves;      // every distinct slot it wrote, in order, the start's left out
    std::string fault;               // an exception at the script boundary or a runaway step
    std::vector<std::string> moves;  // the moves made on purpose, in order
    double playedMs = 0;             // game time played, the boots and title menus left out
};

class Detour {
public:
    static constexpr double kShortestMs = 30000, kLongestMs = 120000;

    Detour(const GameData& data, std::uint64_t seed);
    ~Detour();
    Detour(const Detour&) = delete;
    Detour& operator=(const Detour&) = delete;

    // Plays from the slot `start`, in `saveDir` (emptied first). `title` heads each life's
    // script.
    DetourPlay play(const AttrMap& start, const std::string& saveDir, const std::string& title);

private:
    // the game
    void beginLife();
    void endLife();
    void quit(const std::string& why);
    bool run(const std::string& line);
    void wait(double ms);
    // Waits in slices until `done` or `ms` have passed; true when `done` held.
    bool waitUntil(const std::function<bool()>& done, double ms);
    bool over() const;
    void check();

    // what is on the stage
    std::vector<std::string> things();  // "actor N", "region N" whose centre is on the stage
    std::string button(const std::function<bool(const std::string& type)>& kind);
    bool walking();
    bool flying();
    int scene();
    double step();

    // the moves
    void move();
    void tapSomething(bool touch);
    void walk();
    void walkOut(const std::string& dir);
    int leave();
    void fadeTapQuit();
    void leaveWhilePending();
    void awayAndBack();

    bool chance(double p);
    int between(int lo, int hi);
    std::string anywhere();  // "X Y" of a point on the screen
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(between(0, static_cast<int>(v.size()) - 1))];
    }

    const GameData& data_;
    std::mt19937_64 rng_;
    std::string dir_, title_;
    std::unique_ptr<RecordedPlay> play_;
    DetourPlay out_;
    std::vector<std::string> faults_;
    Engine::Watch watch_;  // the faults and the saves of each life
    std::set<std::string> seen_;  // content keys of the slots written, the start's first
    double budgetMs_ = 0, lifeFromMs_ = 0;
    double lastStep_ = 0;
    bool stepRose_ = false;
    int tapsScene_ = -1;
    std::vector<std::string> recentTaps_;  // the last taps on things in this scene
    std::vector<std::string> stepTaps_;    // those that led up to the last rise of the step
};

}  // namespace mw::reliability
