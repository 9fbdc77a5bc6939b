#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/examples/ by name.
void RegisterGameExamplesTypes(Engine::TypeRegistry& registry);
