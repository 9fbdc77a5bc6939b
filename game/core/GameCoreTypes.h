#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/core/ by name.
void RegisterGameCoreTypes(Engine::TypeRegistry& registry);
