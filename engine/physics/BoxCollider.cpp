/*
 * Describes a box to the physics from the collider's centre and full size, both multiplied by the
 * object's scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/ShapeChecks.h"

namespace Engine {

void BoxCollider::SetSize(const Vector3& value) {
    // A refused size leaves the old one in place and announces no change.
    if (!AcceptFinite("size", value)) return;
    size = value;
    Changed();
}

bool BoxCollider::Shape(const Vector3& scale, PhysicsShape& shape, const char*& problem) const {
    shape.Type = PhysicsShape::Kind::Box;
    shape.Center = Vector3::Scale(Center(), scale);
    shape.Size = ShapeChecks::Absolute(Vector3::Scale(size, scale));
    return ShapeChecks::Usable(shape, problem);
}

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("size", size);
}

}  // namespace Engine
