#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/level/ by name.
void RegisterGameLevelTypes(Engine::TypeRegistry& registry);
