#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Engine::BoxCollider>("Engine::BoxCollider");
    registry.Register<Engine::CapsuleCollider>("Engine::CapsuleCollider");
    registry.Register<Engine::RigidBody>("Engine::RigidBody");
    registry.Register<Engine::Rope>("Engine::Rope");
    registry.Register<Engine::SphereCollider>("Engine::SphereCollider");
}

}  // namespace Engine
