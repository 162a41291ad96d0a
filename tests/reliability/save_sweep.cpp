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
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/reliability/StorySaves.h"

namespace mw::reliability {
namespace {

bool sweep(const GameData& data, const std::vector<RouteRule>& rules, const StorySave& save, size_t index,
           size_t count, const std::string& story, const std::string& work) {
    std::string dir = freshDir(work, "save-" + std::to_string(index));
    std::string title = "save " + std::to_string(index) + " of " + std::to_string(count) + " (" +
                        saveName(save.attrs) + ", " + story + ":" + std::to_string(save.storyLine) + ")";
    Continuation c = continueToTheEnd(data, rules, save.attrs, dir, "Continue from " + title);
    if (c.why.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return true;
    }
    std::cout << "FAIL " << title << ": " << c.why << "\n" << keepContinuation(c, save.attrs, dir);
    return false;
}

}  // namespace
}  // namespace mw::reliability

int main(int argc, char** argv) {
    using namespace mw::reliability;
    SweepOptions o(MW_SOURCE_DIR, "sweep");
    for (int i = 1; i < argc; ++i) {
        if (!o.take(argc, argv, i)) {
            std::cerr << "usage: marrowdeep_sweep [--data DIR] [--story FILE] [--route FILE] [--work DIR]\n"
                         "                        [--collect | --shard I/N]\n";
            return 2;
        }
    }
    auto started = std::chrono::steady_clock::now();
    mw::GameData game = loadGame(o.data);
    std::vector<RouteRule> rules = loadRoute(o.route);
    if (o.collect) {
        writeStorySaves(collectStorySaves(game, o.story, o.work), o.work);
        return 0;
    }
    std::vector<StorySave> saves = storySaves(game, o.story, o.work);
    size_t swept = 0, failed = 0;
    for (size_t i = o.shard; i < saves.size(); i += o.shards) {
        ++swept;
        if (!sweep(game, rules, saves[i], i + 1, saves.size(), o.story, o.work)) ++failed;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "swept " << swept << " of the story's " << saves.size() << " saves (shard " << o.shard + 1 << " of "
              << o.shards << "): " << swept - failed << " reached the end credits and the title menu, " << failed
              << " did not; " << mw::formatNumber(seconds) << " s\n";
    return failed ? 1 : 0;
}
