/*
 * Builds rotations from angles, axes and directions, converts them back, and blends between them.
 * Most results pass through Normalized, which keeps rounding from building up and turns a
 * near-zero quaternion into the identity. Euler composes three AngleAxis turns and EulerAngles
 * undoes that same order, so the two must change together. The clamped blends and RotateTowards
 * all end in the unclamped ones, which take the shorter way round.
 */
#include "engine/core/Quaternion.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <ostream>

namespace Engine {

namespace {

// The three vectors must be perpendicular and of unit length. Each branch divides by four times
// the component it expects to be large, so the divisor stays away from zero. A half turn about Y
// has diagonal -1, 1, -1 and trace -1, so it takes the m11 branch: s is 4 and the result is (0, 1,
// 0, 0).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Columns right, up, forward form the rotation matrix; Shepperd's method keeps the division stable.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 becomes 270 here.
    if (r < 0.0f) r += 360.0f;
    // A tiny negative input wraps to exactly 360 in float.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    const float half = angleDeg * Mathf::DEG2RAD * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = Normalized();
    // Rounding can leave w slightly beyond 1, where acos and the square root below would give NaN.
    const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDeg = 2.0f * std::acos(cw) * Mathf::RAD2DEG;
    const float s = std::sqrt(1.0f - cw * cw);
    // With almost no turn the axis is undefined and the division would blow up, so a fixed axis
    // stands in.
    axis = s < 1e-6f ? Vector3::Right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // Matrix elements of R = Ry * Rx * Rz that isolate each angle.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // cos(pitch) from the two terms it scales; atan2 keeps pitch accurate right up to ±90°.
    const float cx = std::sqrt(m02 * m02 + m22 * m22);
    // cx is never negative, so pitch stays within -90 to 90 before wrapping. Euler(120, 0, 0)
    // therefore reads back as about (60, 180, 180), the same rotation in other angles.
    const float ex = std::atan2(-m12, cx);
    float ey, ez;
    if (cx > 1e-4f) {
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll share one axis, so roll is folded into yaw.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::RAD2DEG), WrapDegrees(ey * Mathf::RAD2DEG), WrapDegrees(ez * Mathf::RAD2DEG)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    // Up parallel to forward leaves no roll reference; take the shortest turn from +Z instead.
    if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // Up is rebuilt from the other two, since the one passed in need not be perpendicular to
    // forward.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 a = fromDirection.Normalized();
    const Vector3 b = toDirection.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis gives a valid half turn.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // Crossing with Right gives nearly zero when a itself lies along X, so Up is used there.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); normalizing turns these
    // into the sine and cosine of half the angle. At 90 degrees both are 1 and become about 0.707.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees count as exactly 0, which lets RotateTowards finish
    // on its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::RAD2DEG;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-12f) return Identity();
    // Dividing by the squared length makes this a true inverse even when q is not of unit length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        // b and -b are the same rotation; a negative dot means the blend would otherwise go the
        // long way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly parallel: sin(theta) vanishes, and linear blending is exact enough.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // The weights keep the turning speed even. For rotations 90 degrees apart theta is 45 degrees,
    // so t = 0.5 gives both weights about 0.541.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Flipping the weight does the same as negating b in SlerpUnclamped.
    const float sb = Dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Quaternion(a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb).Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For 90 degrees apart and a step of 30, t is 1/3. Only the upper end is capped, so a negative
    // step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
    const float values[] = {x, y, z, w};
    char text[256];
    return detail::FormatTuple(text, sizeof text, values, 4, 1);
}

void PrintTo(const Quaternion& q, std::ostream* os) { *os << q.ToString(); }

}  // namespace Engine
