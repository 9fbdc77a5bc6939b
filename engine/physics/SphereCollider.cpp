/*
 * Describes a sphere to the physics code, applying the object's scale each time Shape is called
 * and leaving the stored radius unscaled.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/ShapeChecks.h"

namespace Engine {

void SphereCollider::SetRadius(float value) {
    if (!AcceptFinite("radius", value)) return;
    radius = value;
    Changed();
}

bool SphereCollider::Shape(const Vector3& scale, PhysicsShape& shape, const char*& problem) const {
    shape.Type = PhysicsShape::Kind::Sphere;
    shape.Center = Vector3::Scale(Center(), scale);
    // Signs are dropped: radius 0.5 under scale (1, -3, 2) gives 1.5.
    shape.Radius = radius * ShapeChecks::LargestAxis(scale);
    return ShapeChecks::Usable(shape, problem);
}

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius);
}

}  // namespace Engine
