#pragma once

namespace Engine {

class TypeRegistry;

// Registers the ui area's components, data assets and content-callable methods by name.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
