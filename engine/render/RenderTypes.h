#pragma once

namespace Engine {

class TypeRegistry;

// Registers the render area's components, data assets and content-callable methods by name.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine
