/*
 * Holds the Vector4 operations that need a square root, text formatting or a stream; distance and
 * normalisation both go through Magnitude.
 */
#include "engine/core/Vector4.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <ostream>

namespace Engine {

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

std::string Vector4::ToString() const {
    const float values[] = {x, y, z, w};
    char text[256];
    return detail::FormatTuple(text, sizeof text, values, 4, 1);
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 d = target - current;
    const float sqr = d.SqrMagnitude();
    // A zero gap returns before the division below. The sign test keeps a negative step out of the
    // squared comparison, where -5 would pass as 25; such a step moves away from the target.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    // Dividing by the squared length means onNormal need not be unit length.
    return sqr < Mathf::EPSILON ? Zero() : onNormal * (Dot(v, onNormal) / sqr);
}

void PrintTo(const Vector4& v, std::ostream* os) { *os << v.ToString(); }

}  // namespace Engine
