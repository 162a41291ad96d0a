// The frames a player sees while tests/scenarios/full_game.scn plays the whole story: after
// every command of the script and every `kLookMs` of its waits, the current scene, its story
// state and the frame the engine builds are handed to a looker. The waits are cut into
// pieces that add up to the same frames, so the play is the script's own.
#pragma once

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "scenario/ScenarioRunner.h"

namespace mw::testing_support {

struct StoryMoment {
    int scene = 0;
    int line = 0;          // the script's line that led here
    std::string state;     // the story state: every game attribute but the scene's name
    const DrawList* frame = nullptr;
};

inline constexpr double kLookMs = 100;

// The story state of the engine: its game attributes, "where am i" left out (it names the
// scene), as one text.
inline std::string storyState(const Engine& e) {
    std::string key;
    for (const auto& [k, v] : e.gameAttributes())
        if (k != "where am i") key += k + "=" + v.text() + "|";
    return key;
}

// Plays the walkthrough on `data`, saving into `saveDir`; answers what the script printed
// when an expectation failed or a line was wrong, empty when it played through.
inline std::string playStory(const GameData& data, const std::filesystem::path& saveDir,
                             const std::function<void(const StoryMoment&)>& look) {
    std::ostringstream out;
    ScenarioRunner runner(data, saveDir.string(), out);
    runner.setSavesDurable(false);
    const std::string path = std::string(MW_SOURCE_DIR) + "/tests/scenarios/full_game.scn";
    runner.begin(path);
    std::ifstream in(path);
    std::string text;
    int lineNo = 0;
    auto lookNow = [&] {
        HeadlessSession* s = runner.session();
        if (!s || !s->started()) return;
        Engine& e = s->engine();
        look(StoryMoment{e.currentSceneId(), lineNo, storyState(e), &e.lastFrame()});
    };
    bool wrong = false;
    while (std::getline(in, text)) {
        ++lineNo;
        const ParsedLine p = parseScenarioLine(text);
        if (p.kind == ParsedLine::Kind::Command && p.command.op == ScenarioCommand::Op::Wait) {
            for (double left = p.command.x; left > 0; left -= kLookMs) {
                wrong |= !runner.runLine("wait " + std::to_string(std::min(left, kLookMs)));
                lookNow();
            }
            continue;
        }
        wrong |= !runner.runLine(text);
        if (p.kind == ParsedLine::Kind::Command) lookNow();
    }
    if (runner.failed() > 0 || wrong) return out.str();
    return {};
}

}  // namespace mw::testing_support
