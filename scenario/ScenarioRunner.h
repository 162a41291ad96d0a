// Scenario scripts: plain-text play-throughs run headless on the simulated clock, with
// expectations about scenes, attributes, actors, channels, saves and the log. The runner
// drives the engine as a game does, on a HeadlessSession.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "scenario/HeadlessSession.h"
#include "scenario/ScenarioCommand.h"

namespace mw {

// Plays a script and reports on `out`. Exit codes: 0 every expectation held, 1 one failed,
// 2 the script is wrong (a line that is not a command, a file that cannot be read).
class ScenarioRunner {
public:
    ScenarioRunner(GameData data, std::string saveDir, std::ostream& out);
    ~ScenarioRunner();

    int runFile(const std::string& path);
    int runText(const std::string& name, const std::string& text);

    // Line by line, for drivers that make the script up as they go: begin a run named
    // `name`, then run one line at a time. A line that is not a command is printed as an
    // error and answers false; a failed expectation is printed and counted.
    void begin(const std::string& name);
    bool runLine(const std::string& line);
    // Whether an expectation written without its "expect " (`attr "Dog Run" = 0`, `scene 34`)
    // holds now; nothing is printed or counted. A line that is not one answers false.
    bool holds(const std::string& expectation);
    // Saves in a folder that goes with the run need not reach the disk (SaveStore::setDurable).
    void setSavesDurable(bool on) { durableSaves_ = on; }
    // What a test driver watches (Engine::Watch), on the engine running now and on each one
    // the runner starts later.
    void setWatch(Engine::Watch w);

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    HeadlessSession* session() { return session_.get(); }

private:
    void execute(const ScenarioCommand& c);
    bool running() const { return session_ && session_->started(); }
    // Each answers the failure text, or nothing when the command held.
    std::optional<std::string> perform(const ScenarioCommand& c);
    std::optional<std::string> startOrSwitch(const ScenarioCommand& c);
    std::optional<std::string> expectation(const ScenarioCommand& c);
    std::optional<std::string> expectSaved(const ScenarioCommand& c);
    void fail(const ScenarioCommand& c, const std::string& got);

    GameData data_;
    std::string saveDir_;
    std::ostream& out_;
    std::string file_;
    std::unique_ptr<HeadlessSession> session_;
    AttrMap pendingAttrs_;
    bool durableSaves_ = true;
    Engine::Watch watch_;
    int passed_ = 0, failed_ = 0;
    int lineNo_ = 0;  // line by line: the lines run so far
};

}  // namespace mw
