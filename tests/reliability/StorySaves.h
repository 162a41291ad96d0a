// What the save sweep and the detour sweep share: the saves the whole-story scenario writes
// (collected once, kept for the shards), the route read from its file, and a save continued
// from the title menu in a fresh game and played by the route to the end credits, with what
// is kept when it does not get there.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameData.h"
#include "tests/reliability/StoryRoute.h"

namespace mw::reliability {

// "where am i" and the story step of a slot's attributes: `"Scene 9" at step 15`.
std::string saveName(const AttrMap& attrs);
// The slot's whole contents as one text: two saves with the same key load the same game.
std::string contentKey(const AttrMap& attrs);

struct StorySave {
    AttrMap attrs;
    int storyLine = 0;  // the line of the story scenario during which it was written
};

// Plays the story scenario and answers each distinct save it writes, in order; exits 1 when
// the story does not play through or saves nothing, 2 when it cannot be read.
std::vector<StorySave> collectStorySaves(const GameData& data, const std::string& story, const std::string& work);
// The saves under WORK/saves: index.txt holds the story's line of each, N/ its slot.
void writeStorySaves(const std::vector<StorySave>& saves, const std::string& work);
// What writeStorySaves left, or nothing when it left nothing; exits 2 on a missing slot.
std::vector<StorySave> readStorySaves(const std::string& work);
// The saves kept under WORK, or the story's own when none are kept.
std::vector<StorySave> storySaves(const GameData& data, const std::string& story, const std::string& work);

// What both sweeps are told: --data DIR, --story FILE, --route FILE, --work DIR, --collect
// and --shard I/N.
struct SweepOptions {
    SweepOptions(const std::string& sourceDir, std::string work);
    // Takes argv[i], and its value as argv[++i], when it is one of them; false when it is
    // not, or when its value is wrong.
    bool take(int argc, char** argv, int& i);

    std::string data, story, route, work;
    size_t shard = 0, shards = 1;
    bool collect = false;
};

// The route's rules; prints what is wrong and exits 2 when the file is not a route.
std::vector<RouteRule> loadRoute(const std::string& path);

// One save taken up by Continue in a fresh game over a folder of its own and played by the
// route to the end credits and the title menu.
struct Continuation {
    std::string why;     // empty when it reached the end
    std::string script;  // what was played, after the header
    std::string report;  // what the runner printed
};
Continuation continueToTheEnd(const GameData& data, const std::vector<RouteRule>& rules, const AttrMap& slot,
                              const std::string& dir, const std::string& header);

// A fresh folder NAME under PARENT holding `slot` in the game's save slot.
std::string slotDir(const std::string& parent, const std::string& name, const AttrMap& slot);

// Keeps `slot` in DIR/start and each script, a path and its text, at its path. Answers the
// command that replays them in order over a copy of the slot, each after `then`.
std::string keepReplay(const AttrMap& slot, const std::string& dir,
                       const std::vector<std::pair<std::string, std::string>>& scripts, const std::string& then);

// Keeps a continuation that did not reach the end under DIR: its starting slot in DIR/start
// and its script in DIR/continue.scn. Answers the end of the script (where it went wrong)
// and the command that replays it.
std::string keepContinuation(const Continuation& c, const AttrMap& slot, const std::string& dir);

}  // namespace mw::reliability
