/*
 * Searches outward from the start state, taking the cheapest unexplored path first. Each path
 * waits in an ordered frontier; when taken out, its state is settled, tested against the goal and
 * extended by every action that can run there. States are kept in canonical form, as the settled
 * set recognises a repeated state by comparison.
 */
#include "game/planning/GoapPlanner.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace Varidezeroz::Experimental {

namespace {

struct Node {
    float Cost = 0;
    std::vector<std::size_t> Steps;
    WorldState State;

    // The frontier's order is the tie-breaking rule: cost, then length, then list positions.
    bool operator<(const Node& other) const {
        return std::forward_as_tuple(Cost, Steps.size(), Steps, State) <
               std::forward_as_tuple(other.Cost, other.Steps.size(), other.Steps, other.State);
    }
};

// A negative cost would break the rule that a state's first settling is its cheapest, and NaN
// would break the frontier's ordering.
void CheckCosts(const std::vector<GoapAction>& actions) {
    for (const GoapAction& action : actions)
        if (!std::isfinite(action.Cost) || action.Cost < 0)
            throw std::invalid_argument("GoapPlanner: action \"" + action.Name + "\" costs " +
                                        std::to_string(action.Cost) + "; a cost is a finite number of 0 or more");
}

}  // namespace

std::optional<GoapPlan> GoapPlanner::Plan(const WorldState& start, const WorldState& goal,
                                          const std::vector<GoapAction>& actions) {
    CheckCosts(actions);
    std::set<Node> frontier{{0, {}, start.Canonical()}};
    std::set<WorldState> settled;
    while (!frontier.empty()) {
        // Set elements are const, so the node is extracted to let its steps and state be moved
        // instead of copied.
        Node node = std::move(frontier.extract(frontier.begin()).value());
        // A state can wait under several paths. If one costs 5 and another 2 + 2 = 4, the one at 4
        // settles it and the one at 5 is skipped here.
        if (!settled.insert(node.State).second) continue;
        // The goal is tested on leaving the frontier, not on entering, because a cheaper path may
        // still be waiting when the first one is found.
        if (node.State.Satisfies(goal)) return GoapPlan{std::move(node.Steps), node.Cost};
        if (settled.size() > MAX_STATES)
            throw std::length_error("GoapPlanner: the search settled more than " + std::to_string(MAX_STATES) +
                                    " world states without reaching the goal");
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!node.State.Satisfies(actions[i].Preconditions)) continue;
            WorldState next = node.State.With(actions[i].Effects).Canonical();
            // This also drops actions that change nothing, since they lead back to the state just
            // settled.
            if (settled.contains(next)) continue;
            std::vector<std::size_t> steps = node.Steps;
            steps.push_back(i);
            frontier.insert({node.Cost + actions[i].Cost, std::move(steps), std::move(next)});
        }
    }
    return std::nullopt;
}

}  // namespace Varidezeroz::Experimental
