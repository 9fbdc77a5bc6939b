#pragma once

namespace Engine {

class TypeRegistry;

// Registers the debug area's components, data assets and content-callable methods by name.
void RegisterDebugTypes(TypeRegistry& registry);

}  // namespace Engine
