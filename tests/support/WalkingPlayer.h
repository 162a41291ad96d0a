// Which actor of a layout the player walks, for the tests that sweep or play every scene.
#pragma once

#include <optional>

#include "common/Names.h"
#include "engine/GameData.h"

namespace mw::testing_support {

// The actor whose "2 Way Horizontal Movement" answers to the "left" control.
inline std::optional<int> walkingPlayerOf(const SceneDef& s) {
    for (const auto& a : s.actors)
        for (const auto& b : a.behaviors)
            if (b.name == names::behaviour::Walking)
                for (const auto& [k, v] : b.attributes)
                    if (k == "Left Control" && v == names::control::Left) return a.number;
    return std::nullopt;
}

}  // namespace mw::testing_support
