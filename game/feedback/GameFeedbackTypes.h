#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the components, data assets and content-callable methods of game/feedback/ by name.
void RegisterGameFeedbackTypes(Engine::TypeRegistry& registry);
