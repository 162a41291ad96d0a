// Seeded random play over every scene, checked after every input: taps, touches, presses and
// releases at random places and on the scene's actors and regions, held keys, tilts, waits,
// and jumps to random scenes with a plausible story step set first. After each input the
// frame is drawn, and the checks: the scene is one of the game data, the player of a walking
// scene is alive and on the stage again within 10 s, and no exception reached the script
// boundary. (A crash or a sanitizer report ends the process; the journal below is left for it.)
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/GameData.h"
#include "tests/reliability/RecordedPlay.h"

namespace mw::reliability {

class Monkey {
public:
    static constexpr int kEpisodeInputs = 200;
    static constexpr double kPlayerGraceMs = 10000;

    // Episodes keep their script in WORK/monkey-seed-S-episode-N.scn while they run (the
    // journal a crash leaves behind) and play with an empty save folder of their own.
    Monkey(const GameData& data, std::uint64_t seed, std::string work);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays episode `n`: a fresh game begun in the n-th scene of the data (now and then from
    // the boot instead), then kEpisodeInputs inputs. Nothing when every check held; otherwise
    // what broke, the seed and episode, and the script that replays it (also left as the
    // journal).
    std::optional<std::string> episode(long long n);

    std::string journalOf(long long n) const;
    size_t sceneCount() const { return scenes_.size(); }
    const std::map<int, long long>& inputsByScene() const { return byScene_; }

private:
    bool chance(double p);
    int between(int lo, int hi);
    int plausibleStep(int scene);
    std::vector<std::string> nextInput(RecordedPlay& play);
    std::string check(RecordedPlay& play);

    const GameData& data_;
    std::uint64_t seed_;
    std::string work_;
    std::set<int> walking_;
    std::vector<int> scenes_;
    std::mt19937_64 rng_;
    std::vector<std::string> faults_;
    Engine::Watch watch_;  // the faults of each episode
    double badSinceMs_ = -1;
    std::map<int, long long> byScene_;
};

// Prints the crashed episode's seed and journal when the process dies of a signal or a
// sanitizer report; `note` and `journal` are copied for the handlers.
void installCrashHandlers();
void setCrashNote(const std::string& note, const std::string& journal);

}  // namespace mw::reliability
