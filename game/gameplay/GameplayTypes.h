#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/gameplay/ by name.
void RegisterGameplayTypes(Engine::TypeRegistry& registry);
