/*
 * Holds the 3D vector operations that need a square root, an arc cosine, a projection or text
 * formatting; the shorter ones build on each other, as ProjectOnPlane does on Project.
 */
#include "engine/core/Vector3.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

std::string Vector3::ToString() const {
    const float values[] = {x, y, z};
    char text[256];
    return detail::FormatTuple(text, sizeof text, values, 3, 1);
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

// The zero test keeps equal points from dividing by zero below. The sign test keeps a negative
// step from snapping to the target, since its square is positive.
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sqr = d.SqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::RAD2DEG;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    return sqr < Mathf::EPSILON ? Zero() : onNormal * (Dot(v, onNormal) / sqr);
}

// Removes the part of v along the normal: (1, 2, 3) against (0, 1, 0) leaves (1, 0, 3). A
// near-zero normal projects to zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

void PrintTo(const Vector3& v, std::ostream* os) { *os << v.ToString(); }

}  // namespace Engine
