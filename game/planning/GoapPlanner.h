#pragma once

#include "game/planning/GoapAction.h"
#include "game/planning/GoapPlan.h"
#include "game/planning/WorldState.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Varidezeroz::Experimental {

// Finds the cheapest sequence of actions that takes a world state to one that satisfies a goal,
// by a uniform-cost search over world states. Among plans of equal cost the one of fewer steps
// wins, then the one whose actions come first in the list, so a plan never depends on anything
// but its input.
class GoapPlanner {
public:
    // States the search may settle before it gives up; far more than a handful of keys make.
    static constexpr std::size_t MAX_STATES = 1 << 16;

    // None when no sequence reaches the goal; an empty plan when the start satisfies it.
    // Throws std::invalid_argument for an action whose cost is negative or not finite, and
    // std::length_error when the search would settle more than MAX_STATES states.
    static std::optional<GoapPlan> Plan(const WorldState& start, const WorldState& goal,
                                        const std::vector<GoapAction>& actions);
};

}  // namespace Varidezeroz::Experimental
