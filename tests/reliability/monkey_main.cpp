// The monkey's driver (see Monkey.h for what it plays and checks).
//
//   marrowdeep_monkey [--data DIR] [--seed S] [--inputs N] [--shard I/K] [--episode E] [--work DIR]
//
// N inputs are cut into episodes of 200, numbered over the whole run; a shard plays the
// episodes whose number is I modulo K, so K shards of one run together begin in every scene.
// MW_MONKEY_INPUTS in the environment overrides --inputs (the long run). A failure prints
// the seed, the episode and the scenario script that replays it (`marrowdeep --script
// FILE`); --episode E plays that episode alone. Exit 0 when every check held, 1 when one
// did not, 2 on a wrong argument.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/reliability/Monkey.h"

int main(int argc, char** argv) {
    using namespace mw::reliability;
    std::string data = MW_SOURCE_DIR "/assets";
    std::string work = "monkey";
    unsigned long long seed = 1;
    long long inputs = 50000, only = -1, shard = 0, shards = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--data" && hasValue) data = argv[++i];
        else if (a == "--work" && hasValue) work = argv[++i];
        else if (a == "--seed" && hasValue && std::sscanf(argv[++i], "%llu", &seed) == 1) continue;
        else if (a == "--inputs" && hasValue && std::sscanf(argv[++i], "%lld", &inputs) == 1 && inputs > 0) continue;
        else if (a == "--episode" && hasValue && std::sscanf(argv[++i], "%lld", &only) == 1 && only >= 0) continue;
        else if (a == "--shard" && hasValue && std::sscanf(argv[++i], "%lld/%lld", &shard, &shards) == 2 &&
                 shards > 0 && shard >= 0 && shard < shards) continue;
        else {
            std::cerr << "usage: marrowdeep_monkey [--data DIR] [--seed S] [--inputs N] [--shard I/K] [--episode E] "
                         "[--work DIR]\n";
            return 2;
        }
    }
    if (const char* env = std::getenv("MW_MONKEY_INPUTS")) inputs = std::max(1LL, std::atoll(env));

    auto started = std::chrono::steady_clock::now();
    mw::GameData game = loadGame(data);
    std::filesystem::create_directories(work);
    installCrashHandlers();
    Monkey monkey(game, seed, work);
    long long episodes = (inputs + Monkey::kEpisodeInputs - 1) / Monkey::kEpisodeInputs, played = 0;
    long long from = only >= 0 ? only : shard, to = only >= 0 ? only + 1 : episodes, by = only >= 0 ? 1 : shards;
    for (long long n = from; n < to; n += by) {
        ++played;
        if (auto failure = monkey.episode(n)) {
            std::cout << *failure;
            return 1;
        }
    }
    long long least = -1;
    for (const auto& [scene, count] : monkey.inputsByScene())
        if (least < 0 || count < least) least = count;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "monkey seed " << seed << ": " << played * Monkey::kEpisodeInputs << " inputs in " << played
              << " episodes (shard " << shard + 1 << " of " << shards << "), every check held; "
              << monkey.inputsByScene().size() << " of the " << monkey.sceneCount()
              << " scenes had inputs, the least " << least << "; " << mw::formatNumber(seconds) << " s\n";
    return 0;
}
