/*
 * Registers the box, capsule and sphere colliders, the rigid body and the rope with the caller's
 * registry, each under its class name without the namespace, and keeps no state of its own.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Engine::BoxCollider>("BoxCollider");
    registry.Register<Engine::CapsuleCollider>("CapsuleCollider");
    registry.Register<Engine::RigidBody>("RigidBody");
    registry.Register<Engine::Rope>("Rope");
    registry.Register<Engine::SphereCollider>("SphereCollider");
}

}  // namespace Engine
