#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

class RigidBody;

// What a behaviour hears about a touch between solid colliders. The pointers are valid for
// the length of the hook.
struct Collision {
    Collider* Other = nullptr;       // the collider that was touched
    RigidBody* OtherBody = nullptr;  // its body, or null for a static collider
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 0, 0};  // pointing towards the receiver

    Collider& GetCollider() const { return *Other; }
    SceneObject& GetSceneObject() const { return Other->GetSceneObject(); }
};

}  // namespace Engine
