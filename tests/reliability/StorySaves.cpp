/*
 * Gathers the saves a story scenario writes, keeps them on disk, and plays a single save on to the
 * end of the game. Saves come either from folders kept by an earlier run or from playing the
 * scenario with a watcher on the save slot. A continuation gets a folder holding its slot, a
 * RecordedPlay over that folder and a RoutePlayer to drive it; its script and report are then kept
 * with a shell command that repeats the play. Errors in the input files end the process here, so
 * callers receive usable data or do not return.
 */
#include "tests/reliability/StorySaves.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "common/Names.h"
#include "engine/SaveStore.h"

namespace mw::reliability {

using namespace mw::names;

std::string saveName(const AttrMap& attrs) {
    // A slot that lacks either attribute shows `?` in its place.
    auto w = attrs.find(attr::WhereAmI);
    auto s = attrs.find(attr::StoryStep);
    return "\"" + (w == attrs.end() ? std::string("?") : w->second.text()) + "\" at step " +
           (s == attrs.end() ? std::string("?") : s->second.text());
}

std::string contentKey(const AttrMap& attrs) {
    std::string k;
    // The kind goes in beside the text, so a number 1 and a text "1" do not count as the same
    // save.
    for (const auto& [name, v] : attrs) k += name + "=" + std::to_string(static_cast<int>(v.kind())) + v.text() + "\n";
    return k;
}

// ---------------------------------------------------------------- the saves of the story

std::vector<StorySave> collectStorySaves(const GameData& data, const std::string& story, const std::string& work) {
    std::ifstream in(story);
    if (!in) {
        std::cerr << story << ": cannot read the story scenario\n";
        std::exit(2);
    }
    std::vector<StorySave> saves;
    std::set<std::string> seen;
    int lineNo = 0, writes = 0;
    RecordedPlay play(data, freshDir(work, "story"), story);
    // Runs while play.run is working on a line, so lineNo is the line that caused the write. A
    // repeated content raises the write count but keeps the first line it was seen at.
    play.watch({{}, [&](const std::string& slot, const AttrMap& attrs) {
                    if (slot != SaveSlot) return;
                    ++writes;
                    if (seen.insert(contentKey(attrs)).second) saves.push_back({attrs, lineNo});
                }});
    bool ok = true;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // The run stands before `&& ok` so that lines after a failed one are still played and
        // reach the report.
        ok = play.run(line) && ok;
    }
    play.watch({});
    if (!ok) {
        std::cerr << "the story scenario does not play through:\n" << play.report();
        std::exit(1);
    }
    std::cout << story << " wrote " << saves.size() << " distinct saves in " << writes << " writes\n";
    if (saves.empty()) {
        std::cerr << "nothing to sweep: the story saved nothing\n";
        std::exit(1);
    }
    return saves;
}

void writeStorySaves(const std::vector<StorySave>& saves, const std::string& work) {
    std::string dir = freshDir(work, "saves");
    std::ofstream index(dir + "/index.txt");
    for (size_t i = 0; i < saves.size(); ++i) {
        // Folders count from 1 and follow the order of the index: its third line belongs to folder
        // 3.
        slotDir(dir, std::to_string(i + 1), saves[i].attrs);
        index << saves[i].storyLine << "\n";
    }
}

std::vector<StorySave> readStorySaves(const std::string& work) {
    std::vector<StorySave> saves;
    std::ifstream index(work + "/saves/index.txt");
    int line = 0;
    // Without an index the first read fails and the result is empty, which storySaves takes as a
    // sign to play the story. One save is added per number read, so size() + 1 names the next
    // folder.
    while (index >> line) {
        auto attrs = SaveStore(work + "/saves/" + std::to_string(saves.size() + 1)).read(SaveSlot);
        if (!attrs) {
            std::cerr << work << "/saves: save " << saves.size() + 1 << " is missing; collect them again\n";
            std::exit(2);
        }
        saves.push_back({*attrs, line});
    }
    return saves;
}

std::vector<StorySave> storySaves(const GameData& data, const std::string& story, const std::string& work) {
    std::vector<StorySave> saves = readStorySaves(work);
    return saves.empty() ? collectStorySaves(data, story, work) : saves;
}

SweepOptions::SweepOptions(const std::string& sourceDir, std::string work)
    : data(sourceDir + "/assets"), story(sourceDir + "/tests/scenarios/full_game.scn"),
      route(sourceDir + "/tests/reliability/story_route.txt"), work(std::move(work)) {}

// Taking a value moves the caller's i onto it, so the caller's loop goes on behind it. Shards
// count from 0: `0/4` to `3/4` are accepted, `4/4` is not.
bool SweepOptions::take(int argc, char** argv, int& i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--data" && hasValue) data = argv[++i];
    else if (a == "--story" && hasValue) story = argv[++i];
    else if (a == "--route" && hasValue) route = argv[++i];
    else if (a == "--work" && hasValue) work = argv[++i];
    else if (a == "--collect") collect = true;
    else return a == "--shard" && hasValue && std::sscanf(argv[++i], "%zu/%zu", &shard, &shards) == 2 && shards > 0 &&
                shard < shards;
    return true;
}

std::vector<RouteRule> loadRoute(const std::string& path) {
    std::ifstream in(path);
    Route route = readRoute(in, path);
    // An unopened stream yields no lines and so no errors from readRoute; without this test it
    // would pass for an empty route.
    if (!in.is_open()) route.errors.push_back(path + ": cannot read the route");
    for (const auto& e : route.errors) std::cerr << e << "\n";
    if (!route.errors.empty()) std::exit(2);
    return route.rules;
}

// ---------------------------------------------------------------- one continuation

Continuation continueToTheEnd(const GameData& data, const std::vector<RouteRule>& rules, const AttrMap& slot,
                              const std::string& dir, const std::string& header) {
    // The slot must be in the folder before the game starts over it.
    std::string playDir = slotDir(dir, "play", slot);
    RecordedPlay play(data, playDir, "continue.scn");
    Continuation c;
    // The player is a temporary: it is destroyed at the end of this statement and takes its
    // watcher off the play, which lives on for the script and the report.
    c.why = RoutePlayer(play, rules).playToTheEnd();
    c.script = play.script(header + "\n" + c.why);
    c.report = play.report();
    std::error_code ec;
    // The error code keeps a folder that cannot be removed from throwing away a finished result.
    std::filesystem::remove_all(playDir, ec);
    return c;
}

std::string slotDir(const std::string& parent, const std::string& name, const AttrMap& slot) {
    std::string dir = freshDir(parent, name);
    SaveStore(dir).write(SaveSlot, slot);
    return dir;
}

std::string keepReplay(const AttrMap& slot, const std::string& dir,
                       const std::vector<std::pair<std::string, std::string>>& scripts, const std::string& then) {
    std::string startDir = slotDir(dir, "start", slot);
    // An old copy is removed first, because cp -r into an existing folder would put `start` inside
    // it. Scripts play over the copy, so `start` stays as it was for another replay.
    std::string cmd = "rm -rf " + dir + "/replay && cp -r " + startDir + " " + dir + "/replay";
    for (const auto& [path, text] : scripts) {
        // The stream closes at the end of the statement, so the script is complete on disk before
        // the command is handed out.
        std::ofstream(path) << text;
        cmd += then + "marrowdeep --script " + path + " --save-dir " + dir + "/replay";
    }
    return cmd + "\n";
}

std::string keepContinuation(const Continuation& c, const AttrMap& slot, const std::string& dir) {
    std::string replay = keepReplay(slot, dir, {{dir + "/continue.scn", c.script}}, " && ");
    size_t from = c.script.size();
    // Steps back from the end until 31 line ends are counted. In a script that closes with one,
    // that leaves the last 30 lines, after the line end before them; a shorter script is shown
    // whole.
    for (int lines = 0; from > 0 && lines <= 30; --from) lines += c.script[from - 1] == '\n';
    return c.report + "the end of its script:\n" + c.script.substr(from) + "replay: " + replay;
}

}  // namespace mw::reliability
