#pragma once

#include <cstddef>
#include <vector>

namespace Varidezeroz::Experimental {

// The actions to run in order, as positions in the list the planner was given, and their total cost.
struct GoapPlan {
    std::vector<std::size_t> Steps;
    float Cost = 0;
};

}  // namespace Varidezeroz::Experimental
