// The detour sweep: from every distinct save the whole-story scenario writes, seeded detours
// off the walkthrough (Detour.h: taps, walks, the Map, taps in fades, quits and Continue,
// crashes in the flights), and then every distinct save a detour left is taken up in a fresh
// game by Continue and played by the route to the end credits (StorySaves.h).
//
//   marrowdeep_detours [--data DIR] [--story FILE] [--route FILE] [--work DIR] [--collect]
//                      [--shard I/N] [--detours D] [--seed S] [--save K [--detour J]]
//                      [--explore E]
//
// D detours from each save (the saves whose number is I modulo N in a shard); a detour's
// seed comes from S, its save and its number, so `--seed S --save K --detour J` plays that
// one detour again. --collect keeps the story's saves under WORK/saves for the shards.
//
// A save the route does not bring to the end is explored: E detours from it, each of whose
// saves the route tries again. When one gets there, the save is only past the route's limit
// (the route knows no way on; one was found and is kept to teach it); when none does, it is
// a dead end. Both fail the run, and so does a detour whose story step runs past the last
// or that meets an exception; each is kept under WORK/fail-K-J/ with the detour's scripts, one
// a life of the game, and the commands that replay it. Exit 0 when no detour failed, 1 when
// one did, 2 on a wrong argument, route or story file.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/reliability/DetourJudge.h"

namespace mw::reliability {
namespace {

// The replay of a detour: each life in a fresh game over a copy of its starting slot.
std::string keepDetour(const DetourPlay& p, const AttrMap& start, const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> lives;
    for (size_t i = 0; i < p.lives.size(); ++i) lives.push_back({dir + "/life-" + std::to_string(i + 1) + ".scn", p.lives[i]});
    return keepReplay(start, dir, lives, "; ");
}

// ---------------------------------------------------------------- the sweep

struct Options : SweepOptions {
    Options() : SweepOptions(MW_SOURCE_DIR, "detours") {}
    long long detours = 4, only = -1, onlyDetour = -1;
    unsigned long long seed = 1;
    int explore = 8;
};

class Sweep {
public:
    Sweep(const GameData& data, const std::vector<RouteRule>& rules, const Options& o)
        : data_(data), o_(o), scratch_(o.work + "/shard-" + std::to_string(o.shard + 1) + "-of-" + std::to_string(o.shards)),
          judge_(data, rules, scratch_, o.explore) {}

    // Every detour from save `k` (1-based) of the story's `count`; false when one failed.
    bool fromSave(const StorySave& save, size_t k, size_t count) {
        if (o_.onlyDetour >= 0) return detour(save, k, count, o_.onlyDetour);
        bool ok = true;
        for (long long d = 0; d < o_.detours; ++d) ok = detour(save, k, count, d) && ok;
        return ok;
    }

    void summary(std::ostream& out) const {
        out << detours_ << " detours (" << failedDetours_ << " failed), " << savesLeft_ << " saves left, "
            << judge_.judged() << " distinct continued by the route, " << judge_.triedByTheRoute()
            << " with the explorations' saves\n";
        for (const auto& [what, n] : found_) out << "  " << n << " detour(s): " << what << "\n";
    }
    long long failedDetours() const { return failedDetours_; }
    long long detours() const { return detours_; }

private:
    bool detour(const StorySave& save, size_t k, size_t count, long long d) {
        ++detours_;
        std::uint64_t seed = mixSeed(mixSeed(o_.seed, k), static_cast<std::uint64_t>(d));
        std::string title = "detour " + std::to_string(d) + " from save " + std::to_string(k) + " of " +
                            std::to_string(count) + " (" + saveName(save.attrs) + "), seed " + std::to_string(o_.seed);
        DetourPlay p = Detour(data_, seed).play(save.attrs, scratch_ + "/detour", title);
        savesLeft_ += static_cast<long long>(p.saves.size());
        std::vector<std::string> failures;  // what to print, one a failure
        std::set<std::string> kinds;
        std::string dir = o_.work + "/fail-" + std::to_string(k) + "-" + std::to_string(d);
        if (!p.fault.empty()) {
            std::string kind = p.fault.find("story step") != std::string::npos ? "RUNAWAY STEP" : "SCRIPT FAULT";
            failures.push_back(kind + ": " + p.fault + "\n");
            kinds.insert(kind + " " + p.fault.substr(0, p.fault.find(':')));
        }
        for (size_t j = 0; j < p.saves.size(); ++j) {
            const Judgement& v = judge_.of(p.saves[j]);
            if (v.verdict == Verdict::Finished) continue;
            std::string saveDir = dir + "/save-" + std::to_string(j + 1);
            std::string kind = v.verdict == Verdict::DeadEnd ? "DEAD END" : "ROUTE LIMIT";
            std::string text = kind + ": save " + std::to_string(j + 1) + " of the detour's " +
                               std::to_string(p.saves.size()) + ", " + saveName(p.saves[j]) + ": the route: " +
                               v.continuation.why + "\n";
            if (v.verdict == Verdict::DeadEnd)
                text += "no way on found in " + std::to_string(o_.explore) + " detours from it\n";
            else
                text += "but a detour from it left " + v.waySave + ", from which the route gets to the end; that way: " +
                        keepDetour(v.way, p.saves[j], saveDir + "/way");
            text += keepContinuation(v.continuation, p.saves[j], saveDir);
            failures.push_back(text);
            kinds.insert(kind + " " + saveName(p.saves[j]) + ": " + v.continuation.why);
        }
        if (failures.empty()) return true;
        ++failedDetours_;
        for (const auto& what : kinds) ++found_[what];
        std::cout << "FAIL " << title << " (" << formatNumber(p.playedMs / 1000) << " s played; moves:";
        for (const auto& m : p.moves) std::cout << " [" << m << "]";
        std::cout << ")\nthe detour again: marrowdeep_detours --seed " << o_.seed << " --save " << k << " --detour "
                  << d << "\nits replay: " << keepDetour(p, save.attrs, dir);
        for (const auto& f : failures) std::cout << f;
        return false;
    }

    const GameData& data_;
    const Options& o_;
    std::string scratch_;  // the save folders of this shard's games
    Judge judge_;
    long long detours_ = 0, failedDetours_ = 0, savesLeft_ = 0;
    std::map<std::string, int> found_;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (o.take(argc, argv, i)) continue;
        if (a == "--detours" && hasValue && std::sscanf(argv[++i], "%lld", &o.detours) == 1 && o.detours > 0) continue;
        else if (a == "--seed" && hasValue && std::sscanf(argv[++i], "%llu", &o.seed) == 1) continue;
        else if (a == "--save" && hasValue && std::sscanf(argv[++i], "%lld", &o.only) == 1 && o.only > 0) continue;
        else if (a == "--detour" && hasValue && std::sscanf(argv[++i], "%lld", &o.onlyDetour) == 1 && o.onlyDetour >= 0) continue;
        else if (a == "--explore" && hasValue && std::sscanf(argv[++i], "%d", &o.explore) == 1 && o.explore >= 0) continue;
        else return false;
    }
    return o.onlyDetour < 0 || o.only > 0;
}

}  // namespace
}  // namespace mw::reliability

int main(int argc, char** argv) {
    using namespace mw::reliability;
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: marrowdeep_detours [--data DIR] [--story FILE] [--route FILE] [--work DIR] [--collect]\n"
                     "                          [--shard I/N] [--detours D] [--seed S] [--save K [--detour J]]\n"
                     "                          [--explore E]\n";
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    mw::GameData game = loadGame(o.data);
    std::vector<RouteRule> rules = loadRoute(o.route);
    if (o.collect) {
        writeStorySaves(collectStorySaves(game, o.story, o.work), o.work);
        return 0;
    }
    std::vector<StorySave> saves = storySaves(game, o.story, o.work);
    if (o.only > static_cast<long long>(saves.size())) {
        std::cerr << "the story wrote " << saves.size() << " saves; there is no save " << o.only << "\n";
        return 2;
    }
    Sweep sweep(game, rules, o);
    size_t from = 0;
    for (size_t i = o.shard; i < saves.size(); i += o.shards) {
        if (o.only > 0 && static_cast<long long>(i + 1) != o.only) continue;
        ++from;
        sweep.fromSave(saves[i], i + 1, saves.size());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "detours from " << from << " of the story's " << saves.size() << " saves (shard " << o.shard + 1
              << " of " << o.shards << ", seed " << o.seed << "): ";
    sweep.summary(std::cout);
    std::cout << mw::formatNumber(seconds) << " s\n";
    return sweep.failedDetours() ? 1 : 0;
}
