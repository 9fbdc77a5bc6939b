#pragma once

namespace Engine {

class TypeRegistry;

// Registers the animation area's components, data assets and content-callable methods by name.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
