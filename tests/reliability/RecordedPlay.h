// A game played line by line through the scenario runner, keeping every line it ran, so a
// driver that makes up its play as it goes can print the script that replays it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "scenario/ScenarioRunner.h"

namespace mw::reliability {

// The game data under `assetsDir`, with every class of the game registered; exits with a
// one-line message when the data cannot be read.
GameData loadGame(const std::string& assetsDir);

// An empty folder of its own under `parent` (made when missing), for one run's save slot.
std::string freshDir(const std::string& parent, const std::string& name);

class RecordedPlay {
public:
    RecordedPlay(const GameData& data, const std::string& saveDir, const std::string& name);

    // Runs one line of the scenario language and keeps it. False when the line is not a
    // command, or when it failed (a target the scene lacks, an expectation that did not hold).
    bool run(const std::string& line);
    // `wait MS`, merged into the line before when that was a wait too (the same frames run).
    void wait(double ms);

    // What a test driver watches on every engine the play starts (Engine::Watch).
    void watch(Engine::Watch w) { runner_.setWatch(std::move(w)); }

    // Whether an expectation, written without its "expect ", holds now (nothing is counted).
    bool holds(const std::string& expectation) { return runner_.holds(expectation); }

    Engine* engine();  // null until the game has started
    // The walking player of the scene: the live actor carrying the walking behaviour.
    ActorPtr player();
    // Where the scene's time began, in engine steps: a reload of the same scene starts anew.
    long long visit();

    // What the runner printed (failed lines, errors).
    std::string report() const { return out_.str(); }
    // The lines run so far, after `header` (each of its lines made a comment).
    std::string script(const std::string& header) const;

private:
    std::ostringstream out_;
    ScenarioRunner runner_;
    std::vector<std::string> lines_;
    bool lastWasWait_ = false;
    double lastWaitMs_ = 0;
};

}  // namespace mw::reliability
