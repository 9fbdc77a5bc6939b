/*
 * Describes a capsule to the physics from radius, height and axis at the object's scale, which may
 * differ per axis although a capsule has a single radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/ShapeChecks.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetRadius(float value) {
    if (!AcceptFinite("radius", value)) return;
    radius = value;
    Changed();
}

void CapsuleCollider::SetHeight(float value) {
    if (!AcceptFinite("height", value)) return;
    height = value;
    Changed();
}

void CapsuleCollider::SetAxis(Direction value) {
    axis = value;
    Changed();
}

bool CapsuleCollider::Shape(const Vector3& scale, PhysicsShape& shape, const char*& problem) const {
    const int along = static_cast<int>(axis);
    const Vector3 size = ShapeChecks::Absolute(scale);
    const float lengthScale = along == 0 ? size.x : (along == 1 ? size.y : size.z);
    // The larger of the two scales across the axis wins, so the capsule is not thinner than its
    // scaled radius on either side.
    const float acrossScale =
        along == 0 ? std::max(size.y, size.z) : (along == 1 ? std::max(size.x, size.z) : std::max(size.x, size.y));
    shape.Type = PhysicsShape::Kind::Capsule;
    shape.Center = Vector3::Scale(Center(), scale);
    shape.Axis = along;
    shape.Radius = radius * acrossScale;
    // Radius 0.5 and height 2 along Y at scale (3, 1, 1) give radius 1.5 and height max(2, 3) = 3,
    // a ball.
    shape.Height = std::max(height * lengthScale, 2.0f * shape.Radius);
    return ShapeChecks::Usable(shape, problem);
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Enum("axis", axis, {{"X", 0}, {"Y", 1}, {"Z", 2}});
}

}  // namespace Engine
