/*
 * Tests collider shapes for values the simulation cannot take. Usable rejects a shape and gives
 * the reason, while IsSpeck only reports that it is very thin. Both measure a box by its smallest
 * side and other kinds by radius alone.
 */
#include "engine/physics/ShapeChecks.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector3 ShapeChecks::Absolute(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float ShapeChecks::LargestAxis(const Vector3& scale) {
    const Vector3 size = Absolute(scale);
    return std::max({size.x, size.y, size.z});
}

bool ShapeChecks::IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ShapeChecks::IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool ShapeChecks::IsSpeck(const PhysicsShape& shape) {
    // The speck limit is the higher one: a box of 1 x 1 x 0.0005 is a speck, yet Usable accepts
    // it.
    const float thinnest =
        shape.Type == PhysicsShape::Kind::Box ? std::min({shape.Size.x, shape.Size.y, shape.Size.z}) : shape.Radius;
    return thinnest < SPECK_EXTENT;
}

bool ShapeChecks::Usable(const PhysicsShape& shape, const char*& problem) {
    // Checked before thickness, since an infinite size would pass that test. The problem text is
    // written only on failure.
    const bool finite =
        IsFinite(shape.Center) && IsFinite(shape.Size) && std::isfinite(shape.Radius) && std::isfinite(shape.Height);
    if (!finite) {
        problem = "its size, centre or scale is not finite";
        return false;
    }
    const bool thick = shape.Type == PhysicsShape::Kind::Box
                           ? std::min({shape.Size.x, shape.Size.y, shape.Size.z}) >= MIN_EXTENT
                           : shape.Radius >= MIN_EXTENT;
    if (!thick) {
        problem = "its size or scale is zero, negative or too small";
        return false;
    }
    return true;
}

}  // namespace Engine
