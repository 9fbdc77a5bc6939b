#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/skins/ by name.
void RegisterGameSkinsTypes(Engine::TypeRegistry& registry);
