#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/ui/ by name.
void RegisterGameUiTypes(Engine::TypeRegistry& registry);
