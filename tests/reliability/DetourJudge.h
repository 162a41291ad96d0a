// The verdict on a save a detour left: the route takes it up by Continue and plays it to the
// end credits, or it is explored. Explored: detours from it, each save they leave tried by the
// route again. When one gets there, the save was only past the route's limit (the route
// knows no way on from it; a player has one, kept to teach the route); when none does, it is
// a dead end as far as any of them could find.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/reliability/Detour.h"
#include "tests/reliability/StorySaves.h"

namespace mw::reliability {

enum class Verdict { Finished, RouteLimit, DeadEnd };

struct Judgement {
    Verdict verdict = Verdict::Finished;
    Continuation continuation;  // the route's, when it did not get there
    DetourPlay way;             // for a route limit: the detour from it that found a way on,
    std::string waySave;        //   and the save it left from which the route got there
};

// Seeds: a mix of a number into a hash, and a text's own hash, the same on every machine.
std::uint64_t mixSeed(std::uint64_t h, std::uint64_t v);
std::uint64_t hashOf(const std::string& s);

class Judge {
public:
    // Games are played in folders under `work`; `explorations` detours explore a save.
    Judge(const GameData& data, const std::vector<RouteRule>& rules, std::string work, int explorations);

    // Each distinct slot is judged once.
    const Judgement& of(const AttrMap& slot);
    size_t judged() const { return verdicts_.size(); }
    size_t triedByTheRoute() const { return routeFinishes_.size(); }

private:
    bool routeFinishes(const AttrMap& slot);
    void explore(const AttrMap& slot, const std::string& key, Judgement& j);

    const GameData& data_;
    const std::vector<RouteRule>& rules_;
    std::string work_;
    int explorations_;
    std::map<std::string, Judgement> verdicts_;
    std::map<std::string, bool> routeFinishes_;
};

}  // namespace mw::reliability
