#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/generation/ by name.
void RegisterGameGenerationTypes(Engine::TypeRegistry& registry);
