// Helpers the engine's own units share.
#pragma once

#include <vector>

#include "engine/Engine.h"

namespace mw {

// The test driver's watch (Engine::setWatch).
Engine::Watch& watch();

template <class L, class... A>
void callAll(const std::vector<L>& list, A&&... args) {
    // index loop: bodies may add listeners or drop the list (recycling) while it runs
    for (size_t i = 0; i < list.size(); ++i) {
        auto fn = list[i].fn;
        Engine::guarded([&] { fn(args...); });
    }
}

inline bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace mw
