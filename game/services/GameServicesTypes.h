#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/services/ by name.
void RegisterGameServicesTypes(Engine::TypeRegistry& registry);
