/*
 * Keeps a body's settings and passes changes on to the physics system while the system pointer is
 * set. Setters store the new value before notifying, because BodyChanged receives just the body
 * and has to read the value from it. Position and rotation live in the Transform instead.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/ShapeChecks.h"

#include <cmath>
#include <string>

namespace Engine {

void RigidBody::SetMass(float value) {
    // Tested before the clamp because NaN < MIN_MASS is false, so NaN would be stored. A mass of 0
    // or -5 passes here and becomes 0.0001.
    if (!std::isfinite(value)) {
        GetWorld().Log().Error("Refused a mass that is not finite for " + Describe(), this, Describe());
        return;
    }
    mass = value < MIN_MASS ? MIN_MASS : value;
    Changed();
}

void RigidBody::SetUseGravity(bool value) {
    // Setting the current value again ends here, so the system is not told of a change.
    if (useGravity == value) return;
    useGravity = value;
    Changed();
}

void RigidBody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    Changed();
}

void RigidBody::SetFreezeRotation(bool value) {
    if (freezeRotation == value) return;
    freezeRotation = value;
    Changed();
}

// With a system the answer comes from the simulation, as the field holds just the last value
// stored in it.
Vector3 RigidBody::Velocity() const { return system ? system->BodyVelocity(*this) : velocity; }

void RigidBody::SetVelocity(const Vector3& value) {
    if (!AcceptFinite("velocity", value)) return;
    velocity = value;
    if (system) system->SetBodyVelocity(*this, value);
}

Vector3 RigidBody::Position() const { return GetTransform().Position(); }

void RigidBody::SetPosition(const Vector3& value) {
    if (!AcceptFinite("position", value)) return;
    // Drops a target still pending from MovePosition, so this placement replaces it.
    hasMoveTarget = false;
    GetTransform().SetPosition(value);
}

Quaternion RigidBody::Rotation() const { return GetTransform().Rotation(); }

void RigidBody::SetRotation(const Quaternion& value) {
    if (!AcceptFinite("rotation", value)) return;
    GetTransform().SetRotation(value);
}

void RigidBody::MovePosition(const Vector3& value) {
    if (!AcceptFinite("position", value)) return;
    if (!isKinematic) {
        SetPosition(value);
        return;
    }
    // The Transform is untouched here, so Position() still gives the old place; a second call
    // overwrites the first target.
    moveTarget = value;
    hasMoveTarget = true;
}

void RigidBody::Reflect(FieldVisitor& v) {
    v.Field("mass", mass);
    v.Field("useGravity", useGravity);
    v.Field("isKinematic", isKinematic);
    v.Field("freezeRotation", freezeRotation);
}

bool RigidBody::AcceptFinite(const char* field, const Vector3& value) const {
    if (ShapeChecks::IsFinite(value)) return true;
    GetWorld().Log().Error(std::string("Refused a ") + field + " that is not finite for " + Describe(), this,
                           Describe());
    return false;
}

bool RigidBody::AcceptFinite(const char* field, const Quaternion& value) const {
    if (ShapeChecks::IsFinite(value)) return true;
    GetWorld().Log().Error(std::string("Refused a ") + field + " that is not finite for " + Describe(), this,
                           Describe());
    return false;
}

void RigidBody::Changed() {
    if (system) system->BodyChanged(*this);
}

}  // namespace Engine
