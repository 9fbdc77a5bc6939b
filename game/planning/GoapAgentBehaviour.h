#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/planning/GoapActionDefinition.h"
#include "game/planning/GoapPlan.h"
#include "game/planning/WorldState.h"
#include "game/planning/WorldStateEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Varidezeroz::Experimental {

// An agent that plans: what it believes (its world state, from worldState at creation), what it
// wants (goal) and what it can do (actions). A navigator carries its plans out.
class GoapAgentBehaviour : public Engine::Behaviour {
public:
    const WorldState& State() const { return state; }
    WorldState Goal() const { return WorldStateEntry::ToState(goal); }
    const std::vector<GoapActionDefinition>& Actions() const { return actions; }
    const GoapActionDefinition& Action(std::size_t index) const { return actions.at(index); }
    bool GoalReached() const { return state.Satisfies(Goal()); }

    // The cheapest plan from the current state, logged as "plan: a, b, c"; none, with a
    // warning, when no sequence of its actions reaches the goal.
    std::optional<GoapPlan> MakePlan();
    // The action ran: its effects become beliefs.
    void Complete(std::size_t index);
    // What the agent learns of its world otherwise; a navigator plans again when its next action
    // can no longer run.
    void SetBelief(const std::string& key, bool value);

    void Awake() override;
    void Reflect(Engine::FieldVisitor& visitor) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;

private:
    // Where a picked-up object is held, beside the agent.
    static constexpr Engine::Vector3 CARRIED_AT{0.6f, 0.0f, 0.0f};

    std::vector<WorldStateEntry> worldState;
    std::vector<WorldStateEntry> goal;
    std::vector<GoapActionDefinition> actions;

    WorldState state;
};

}  // namespace Varidezeroz::Experimental
