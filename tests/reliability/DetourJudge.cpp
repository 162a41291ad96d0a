/*
 * Judges a save by playing it on: of() tries the route first, and explore() plays detours from it
 * only when the route fails. Both caches go by content key, so a save that turns up again is
 * looked up instead of replayed.
 */
#include "tests/reliability/DetourJudge.h"

namespace mw::reliability {

std::uint64_t mixSeed(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

std::uint64_t hashOf(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Going through unsigned char makes bytes above 127 hash alike whether plain char is signed or
    // not.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

Judge::Judge(const GameData& data, const std::vector<RouteRule>& rules, std::string work, int explorations)
    : data_(data), rules_(rules), work_(std::move(work)), explorations_(explorations) {}

const Judgement& Judge::of(const AttrMap& slot) {
    std::string key = contentKey(slot);
    if (auto it = verdicts_.find(key); it != verdicts_.end()) return it->second;
    Judgement j;
    // An exploration of another save already saw the route finish from here, so the default
    // verdict, Finished, stands. A cached false falls through, because the continuation itself is
    // still needed.
    if (auto it = routeFinishes_.find(key); it != routeFinishes_.end() && it->second) return verdicts_[key] = std::move(j);
    j.continuation = continueToTheEnd(data_, rules_, slot, work_ + "/judge", "Continue from " + saveName(slot));
    routeFinishes_[key] = j.continuation.why.empty();
    if (!j.continuation.why.empty()) explore(slot, key, j);
    return verdicts_[key] = std::move(j);
}

bool Judge::routeFinishes(const AttrMap& slot) {
    std::string key = contentKey(slot);
    if (auto it = routeFinishes_.find(key); it != routeFinishes_.end()) return it->second;
    return routeFinishes_[key] = continueToTheEnd(data_, rules_, slot, work_ + "/judge", "").why.empty();
}

void Judge::explore(const AttrMap& slot, const std::string& key, Judgement& j) {
    j.verdict = Verdict::DeadEnd;
    for (int e = 0; e < explorations_; ++e) {
        // The seed hangs on the content key and e alone, so a save is explored the same way
        // whatever was judged before it.
        DetourPlay p = Detour(data_, mixSeed(hashOf(key), static_cast<std::uint64_t>(e)))
                           .play(slot, work_ + "/explore",
                                 "exploration " + std::to_string(e + 1) + " from " + saveName(slot));
        for (const AttrMap& left : p.saves) {
            if (!routeFinishes(left)) continue;
            j.verdict = Verdict::RouteLimit;
            // This moves out the vector being looped over, so the loop must end here; left stays
            // valid because a moved vector hands over its buffer.
            j.way = std::move(p);
            j.waySave = saveName(left);
            return;
        }
    }
}

}  // namespace mw::reliability
