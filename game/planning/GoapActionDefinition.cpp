/*
 * Turns an action configured in content into the form the planner works on.
 */
#include "game/planning/GoapActionDefinition.h"

#include "engine/core/FieldVisitor.h"

namespace Varidezeroz::Experimental {

GoapAction GoapActionDefinition::ToAction() const {
    // The values must follow the member order of GoapAction. Target, Duration and PicksUp stay
    // behind, as they matter only when the action is carried out.
    return {Name, WorldStateEntry::ToState(Preconditions), WorldStateEntry::ToState(Effects), Cost};
}

void GoapActionDefinition::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("Name", Name);
    visitor.Field("Preconditions", Preconditions);
    visitor.Field("Effects", Effects);
    visitor.Field("Cost", Cost);
    visitor.Field("Target", Target);
    visitor.Field("Duration", Duration);
    visitor.Field("PicksUp", PicksUp);
}

}  // namespace Varidezeroz::Experimental
