/*
 * Holds the 2D vector operations that need a square root, an arc cosine or text formatting, with
 * guards for lengths too small to divide by.
 */
#include "engine/core/Vector2.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

std::string Vector2::ToString() const {
    const float values[] = {x, y};
    char text[256];
    return detail::FormatTuple(text, sizeof text, values, 2, 1);
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

// Never overshoots: from (0, 0) to (3, 4) by 2.5 gives (1.5, 2), and by 5 or more the target
// itself. A negative step moves away from the target.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sqr = d.SqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::RAD2DEG;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

// Dividing by the squared length means onNormal need not be unit length.
Vector2 Vector2::Project(Vector2 v, Vector2 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    return sqr < Mathf::EPSILON ? Zero() : onNormal * (Dot(v, onNormal) / sqr);
}

void PrintTo(const Vector2& v, std::ostream* os) { *os << v.ToString(); }

}  // namespace Engine
