#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/planning/ by name.
void RegisterGamePlanningTypes(Engine::TypeRegistry& registry);
