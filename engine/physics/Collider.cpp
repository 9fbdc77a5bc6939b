/*
 * Holds the options that colliders share and passes changes on to the physics system, once there
 * is one: system is null until the component is attached and again when it is freed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>

namespace Engine {

void Collider::SetCenter(const Vector3& value) {
    if (!AcceptFinite("center", value)) return;
    center = value;
    Changed();
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    Changed();
}

void Collider::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // This does not go through Changed, because ShapeChanged ignores a collider that takes no
    // part, which a disabled one no longer does.
    if (system) system->ColliderSwitched(*this);
}

Ref<RigidBody> Collider::AttachedRigidbody() const { return GetComponent<RigidBody>(); }

void Collider::Reflect(FieldVisitor& v) {
    v.Field("center", center);
    v.Field("isTrigger", isTrigger);
    v.Field("enabled", enabled);
}

void Collider::Changed() {
    if (system) system->ShapeChanged(*this);
}

bool Collider::AcceptFinite(const char* field, float value) const {
    if (std::isfinite(value)) return true;
    GetWorld().Log().Error(std::string("Refused a value that is not finite for ") + field + " of " + Describe(), this,
                           Describe());
    return false;
}

bool Collider::AcceptFinite(const char* field, const Vector3& value) const {
    // Stops at the first bad axis, so a vector of three NaNs logs one error, not three.
    return AcceptFinite(field, value.x) && AcceptFinite(field, value.y) && AcceptFinite(field, value.z);
}

}  // namespace Engine
