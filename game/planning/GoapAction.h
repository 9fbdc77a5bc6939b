#pragma once

#include "game/planning/WorldState.h"

#include <string>

namespace Varidezeroz::Experimental {

// What the planner knows of an action: it can run where its preconditions hold, changes the
// world by its effects and costs its cost (0 or more).
struct GoapAction {
    std::string Name;
    WorldState Preconditions;
    WorldState Effects;
    float Cost = 1;
};

}  // namespace Varidezeroz::Experimental
