/*
 * Keeps an agent's beliefs and asks the planner for a way from them to the goal. Beliefs start
 * from the configured entries in Awake and then change through Complete and SetBelief, each of
 * which leaves them in canonical form. Plan steps are indexes into the configured actions, so that
 * list must keep its order while a plan is in use.
 */
#include "game/planning/GoapAgentBehaviour.h"

#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/planning/GoapPlanner.h"

#include <cmath>
#include <string>

namespace Varidezeroz::Experimental {

void GoapAgentBehaviour::Awake() { state = WorldStateEntry::ToState(worldState).Canonical(); }

std::optional<GoapPlan> GoapAgentBehaviour::MakePlan() {
    std::vector<GoapAction> planned;
    planned.reserve(actions.size());
    // Converted one for one and in order, so that a step index from the planner also picks the
    // right entry in actions.
    for (const GoapActionDefinition& action : actions) planned.push_back(action.ToAction());
    std::optional<GoapPlan> plan = GoapPlanner::Plan(state, Goal(), planned);
    Engine::Log& log = GetWorld().Log();
    if (!plan) {
        log.Warning(GetName() + ": no plan reaches the goal from " + state.Text());
        return plan;
    }
    std::string text;
    // The comma goes in front of each name but the first, giving "a, b, c". A plan without steps
    // leaves the text empty and is logged as nothing to do.
    for (std::size_t step : plan->Steps) text += (text.empty() ? "" : ", ") + actions[step].Name;
    log.Info(GetName() + ": plan: " + (text.empty() ? "nothing to do" : text));
    return plan;
}

void GoapAgentBehaviour::Complete(std::size_t index) {
    // The lookup is range-checked, so a bad index throws std::out_of_range before a belief
    // changes.
    const GoapActionDefinition& action = Action(index);
    state = state.With(WorldStateEntry::ToState(action.Effects)).Canonical();
    if (Engine::Transform* item = action.PicksUp.TryGet()) {
        item->SetParent(&GetTransform());
        // Set after the new parent, so the offset is measured from the agent and not from the
        // item's former parent.
        item->SetLocalPosition(CARRIED_AT);
    }
}

void GoapAgentBehaviour::SetBelief(const std::string& key, bool value) {
    state.Set(key, value);
    state = state.Canonical();
}

void GoapAgentBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("worldState", worldState);
    visitor.Field("goal", goal);
    visitor.Field("actions", actions);
}

void GoapAgentBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const GoapActionDefinition& action = actions[i];
        // Names the entry by its index, so a bad cost in the third action is reported as
        // actions[2].Cost.
        const std::string field = "actions[" + std::to_string(i) + "]";
        if (action.Name.empty()) check.Fail(field + ".Name", "an action needs a name");
        // The finite test is needed beside the comparison, because NaN < 0 is false and NaN would
        // otherwise pass.
        if (!std::isfinite(action.Cost) || action.Cost < 0)
            check.Fail(field + ".Cost", "a cost is a finite number of 0 or more, got " + std::to_string(action.Cost));
        if (!std::isfinite(action.Duration) || action.Duration < 0)
            check.Fail(field + ".Duration",
                       "a duration is a finite number of seconds, 0 or more, got " + std::to_string(action.Duration));
    }
}

}  // namespace Varidezeroz::Experimental
