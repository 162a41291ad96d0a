// The save sweep: every distinct save the whole-story scenario writes is taken up in a fresh
// game by Continue from the title menu and played on, as a player would, to the end credits
// and back to the title menu. What to do in each scene at each point of the story is the
// route's (StoryRoute.h); the inputs are only taps, touches, presses, held keys, tilts and
// waits.
//
//   marrowdeep_sweep [--data DIR] [--story FILE] [--route FILE] [--work DIR] [--collect | --shard I/N]
//
// --collect plays the story and keeps its saves under WORK/saves for the shards to share;
// without them a run collects its own. A shard takes the saves whose number is I modulo N.
// Exit 0 when every save taken reached the end, 1 when one did not (its script and slot are
// kept under WORK) or the story itself did not play through, 2 on a wrong argument, route or
// story file.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "common/Names.h"
#include "engine/SaveStore.h"
#include "tests/reliability/StoryRoute.h"

namespace mw::reliability {
namespace {

using namespace mw::names;

constexpr const char* kSlot = SaveSlot;

// ---------------------------------------------------------------- the saves of the story

struct Save {
    AttrMap attrs;
    int storyLine = 0;  // the line of the story scenario during which it was written
    std::string name() const {
        auto w = attrs.find(attr::WhereAmI);
        auto s = attrs.find(attr::StoryStep);
        return "\"" + (w == attrs.end() ? std::string("?") : w->second.text()) + "\" at step " +
               (s == attrs.end() ? std::string("?") : s->second.text());
    }
};

std::string contentKey(const AttrMap& attrs) {
    std::string k;
    for (const auto& [name, v] : attrs) k += name + "=" + std::to_string(static_cast<int>(v.kind())) + v.text() + "\n";
    return k;
}

// Plays the story scenario and keeps each distinct save it writes, in order.
std::vector<Save> collectSaves(const GameData& data, const std::string& story, const std::string& work) {
    std::ifstream in(story);
    if (!in) {
        std::cerr << story << ": cannot read the story scenario\n";
        std::exit(2);
    }
    std::vector<Save> saves;
    std::set<std::string> seen;
    int lineNo = 0, writes = 0;
    Engine::setWatch({{}, [&](const std::string& slot, const AttrMap& attrs) {
                          if (slot != kSlot) return;
                          ++writes;
                          if (seen.insert(contentKey(attrs)).second) saves.push_back({attrs, lineNo});
                      }});
    RecordedPlay play(data, freshDir(work, "story"), story);
    bool ok = true;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        ok = play.run(line) && ok;
    }
    Engine::setWatch({});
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

// The saves under WORK/saves: index.txt holds the story's line of each, NNN/ its slot.
void writeSaves(const std::vector<Save>& saves, const std::string& work) {
    std::string dir = freshDir(work, "saves");
    std::ofstream index(dir + "/index.txt");
    for (size_t i = 0; i < saves.size(); ++i) {
        SaveStore(freshDir(dir, std::to_string(i + 1))).write(kSlot, saves[i].attrs);
        index << saves[i].storyLine << "\n";
    }
}

std::vector<Save> readSaves(const std::string& work) {
    std::vector<Save> saves;
    std::ifstream index(work + "/saves/index.txt");
    int line = 0;
    while (index >> line) {
        auto attrs = SaveStore(work + "/saves/" + std::to_string(saves.size() + 1)).read(kSlot);
        if (!attrs) {
            std::cerr << work << "/saves: save " << saves.size() + 1 << " is missing; collect them again\n";
            std::exit(2);
        }
        saves.push_back({*attrs, line});
    }
    return saves;
}

// ---------------------------------------------------------------- one save

bool sweep(const GameData& data, const std::vector<RouteRule>& rules, const Save& save, size_t index, size_t count,
           const std::string& story, const std::string& work) {
    std::string dir = freshDir(work, "save-" + std::to_string(index));
    std::string playDir = freshDir(dir, "play");
    SaveStore(playDir).write(kSlot, save.attrs);
    RecordedPlay play(data, playDir, "continue.scn");
    std::string why = RoutePlayer(play, rules).playToTheEnd();
    if (why.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return true;
    }

    std::string startDir = freshDir(dir, "start");
    SaveStore(startDir).write(kSlot, save.attrs);
    std::string header = "Continue from save " + std::to_string(index) + " of " + std::to_string(count) + ", " +
                         save.name() + ", written at " + story + ":" + std::to_string(save.storyLine) +
                         "\n" + why;
    std::string scriptPath = dir + "/continue.scn";
    std::string script = play.script(header);
    std::ofstream(scriptPath) << script;
    // the end of the way there, where it went wrong
    size_t from = script.size();
    for (int lines = 0; from > 0 && lines <= 30; --from) lines += script[from - 1] == '\n';
    std::cout << "FAIL save " << index << " of " << count << " (" << save.name() << ", " << story << ":"
              << save.storyLine << "): " << why << "\n"
              << play.report() << "the end of its script:\n" << script.substr(from)
              << "replay: cp -r " << startDir << " " << dir << "/replay && marrowdeep --script " << scriptPath
              << " --save-dir " << dir << "/replay\n";
    return false;
}

}  // namespace
}  // namespace mw::reliability

int main(int argc, char** argv) {
    using namespace mw::reliability;
    std::string data = MW_SOURCE_DIR "/assets";
    std::string story = MW_SOURCE_DIR "/tests/scenarios/full_game.scn";
    std::string route = MW_SOURCE_DIR "/tests/reliability/story_route.txt";
    std::string work = "sweep";
    size_t shard = 0, shards = 1;
    bool collect = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--data" && hasValue) data = argv[++i];
        else if (a == "--story" && hasValue) story = argv[++i];
        else if (a == "--route" && hasValue) route = argv[++i];
        else if (a == "--work" && hasValue) work = argv[++i];
        else if (a == "--collect") collect = true;
        else if (a == "--shard" && hasValue && std::sscanf(argv[++i], "%zu/%zu", &shard, &shards) == 2 &&
                 shards > 0 && shard < shards) continue;
        else {
            std::cerr << "usage: marrowdeep_sweep [--data DIR] [--story FILE] [--route FILE] [--work DIR]\n"
                         "                        [--collect | --shard I/N]\n";
            return 2;
        }
    }
    auto started = std::chrono::steady_clock::now();
    mw::GameData game = loadGame(data);
    std::ifstream routeFile(route);
    Route rules = readRoute(routeFile, route);
    if (!routeFile.is_open()) rules.errors.push_back(route + ": cannot read the route");
    for (const auto& e : rules.errors) std::cerr << e << "\n";
    if (!rules.errors.empty()) return 2;
    if (collect) {
        writeSaves(collectSaves(game, story, work), work);
        return 0;
    }
    std::vector<Save> saves = readSaves(work);
    if (saves.empty()) saves = collectSaves(game, story, work);
    size_t swept = 0, failed = 0;
    for (size_t i = shard; i < saves.size(); i += shards) {
        ++swept;
        if (!sweep(game, rules.rules, saves[i], i + 1, saves.size(), story, work)) ++failed;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "swept " << swept << " of the story's " << saves.size() << " saves (shard " << shard + 1 << " of "
              << shards << "): " << swept - failed << " reached the end credits and the title menu, " << failed
              << " did not; " << mw::formatNumber(seconds) << " s\n";
    return failed ? 1 : 0;
}
