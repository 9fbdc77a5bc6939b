/*
 * Enters the planning agent and the navigator that carries out its plans in the caller's type
 * registry, each under its class name.
 */
#include "game/planning/GamePlanningTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/planning/GoapAgentBehaviour.h"
#include "game/planning/GoapNavigatorBehaviour.h"

void RegisterGamePlanningTypes(Engine::TypeRegistry& registry) {
    registry.Register<Varidezeroz::Experimental::GoapAgentBehaviour>("GoapAgentBehaviour");
    registry.Register<Varidezeroz::Experimental::GoapNavigatorBehaviour>("GoapNavigatorBehaviour");
}
