/*
 * Wraps the scenario runner so that what is played can be written out again as a script. run() and
 * wait() both pass a line to the runner and keep it in lines_, which script() prints under a
 * commented header. Engine access goes through engine(), which gives null until the session has
 * started.
 */
#include "tests/reliability/RecordedPlay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "common/Names.h"
#include "common/Registration.h"
#include "engine/Log.h"

namespace mw::reliability {

namespace fs = std::filesystem;

GameData loadGame(const std::string& assetsDir) {
    registerGame();
    Log::setEcho(false);  // the game's log is read through the runner and the watch
    try {
        return loadGameData(assetsDir);
    } catch (const std::exception& e) {
        std::cerr << "cannot read the game data: " << e.what() << "\n";
        std::exit(2);
    }
}

// Whatever already stands under that name is deleted with all it holds, so the pair must name a
// scratch folder.
std::string freshDir(const std::string& parent, const std::string& name) {
    fs::path dir = fs::path(parent) / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "cannot make the folder " << dir << ": " << ec.message() << "\n";
        std::exit(2);
    }
    return dir.string();
}

// The runner is handed out_, so out_ has to stay declared before runner_: members are built in
// that order.
RecordedPlay::RecordedPlay(const GameData& data, const std::string& saveDir, const std::string& name)
    : runner_(data, saveDir, out_) {
    runner_.setSavesDurable(false);  // the folder is the run's own scratch
    runner_.begin(name);
}

bool RecordedPlay::run(const std::string& line) {
    lines_.push_back(line);
    lastWasWait_ = false;
    int failedBefore = runner_.failed();
    // A known command can still fail, which shows only in the runner's count, so both are
    // compared.
    return runner_.runLine(line) && runner_.failed() == failedBefore;
}

void RecordedPlay::wait(double ms) {
    runner_.runLine("wait " + formatNumber(ms));
    // Waits of 100 and 250 become one line, "wait 350". Only waits made through here merge, since
    // run() clears the flag.
    if (lastWasWait_) {
        lastWaitMs_ += ms;
        lines_.back() = "wait " + formatNumber(lastWaitMs_);
    } else {
        lines_.push_back("wait " + formatNumber(ms));
        lastWaitMs_ = ms;
        lastWasWait_ = true;
    }
}

Engine* RecordedPlay::engine() {
    HeadlessSession* s = runner_.session();
    return s && s->started() ? &s->engine() : nullptr;
}

ActorPtr RecordedPlay::player() {
    Engine* e = engine();
    if (!e) return nullptr;
    for (const auto& a : e->actors())
        if (a && a->isAlive() && a->hasBehavior(names::behaviour::Walking) &&
            a->getValue(names::behaviour::Walking, "_LeftControl").text() == names::control::Left) return a;
    return nullptr;
}

// Steps so far less the steps this scene has lasted: at step 500, 120 steps in, that is 380, and
// it stays 380 while both advance together. The 0.5 rounds to the nearest step.
long long RecordedPlay::visit() {
    Engine* e = engine();
    if (!e) return -1;
    return e->stepCount() - static_cast<long long>(e->sceneTimeMs() / Engine::kStepMs + 0.5);
}

std::string RecordedPlay::script(const std::string& header) const {
    std::string s;
    std::istringstream in(header);
    for (std::string l; std::getline(in, l);) s += "# " + l + "\n";
    for (const auto& l : lines_) s += l + "\n";
    return s;
}

}  // namespace mw::reliability
