#pragma once

namespace Engine {

class TypeRegistry;

// Registers the physics area's components, data assets and content-callable methods by name.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
