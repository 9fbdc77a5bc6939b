#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/planning/GoapAction.h"
#include "game/planning/WorldStateEntry.h"

#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace Varidezeroz::Experimental {

// An agent's action as content configures it: what the planner sees, plus where the agent
// walks before it runs (no target: where it stands) and how many game seconds it runs there.
struct GoapActionDefinition {
    std::string Name;
    std::vector<WorldStateEntry> Preconditions;
    std::vector<WorldStateEntry> Effects;
    float Cost = 1;
    Engine::Ref<Engine::Transform> Target;
    float Duration = 0;
    // Goes with the agent once the action is done (a tool picked up): held at its side from then on.
    Engine::Ref<Engine::Transform> PicksUp;

    GoapAction ToAction() const;
    void Reflect(Engine::FieldVisitor& visitor);
};

}  // namespace Varidezeroz::Experimental
