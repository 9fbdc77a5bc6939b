/*
 * Builds, combines, inverts and prints 4x4 matrices stored by column. Translate, Rotate, Scale and
 * LookAt go through TRS, while Perspective and Ortho fill in their entries directly. Determinant
 * and Inverse share Cofactors, so both work from the same expansion. MultiplyPoint uses the full
 * product and divides by w; the other two point and direction transforms read just the top three
 * rows.
 */
#include "engine/core/Matrix4x4.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <ostream>

namespace Engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Normalized first, so that the axes come from a unit rotation and their lengths from scale
    // alone.
    const Quaternion q = rotation.Normalized();
    const Vector3 right = q * Vector3::Right() * scale.x;
    const Vector3 up = q * Vector3::Up() * scale.y;
    const Vector3 forward = q * Vector3::Forward() * scale.z;
    return {Vector4(right), Vector4(up), Vector4(forward), Vector4(position.x, position.y, position.z, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) { return TRS(offset, Quaternion::Identity(), Vector3::One()); }
Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) { return TRS(Vector3::Zero(), rotation, Vector3::One()); }
Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::Zero(), Quaternion::Identity(), scale); }

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // Half the vertical angle sets the scale: 90 degrees gives 1 / tan(45) = 1, so a point as high
    // as it is far away lands on the top edge.
    const float cot = 1.0f / std::tan(fovYDeg * Mathf::DEG2RAD * 0.5f);
    const float depth = zNear - zFar;
    // Starts from zero because the default identity would leave a 1 at (3, 3) and add it to w.
    Matrix4x4 r = Zero();
    r.m(0, 0) = cot / aspect;
    r.m(1, 1) = cot;
    // zNear and zFar must differ. With 1 and 3 the two entries are -2 and -3: z = -1 gives (2 - 3)
    // / 1 = -1, and z = -3 gives (6 - 3) / 3 = 1.
    r.m(2, 2) = (zFar + zNear) / depth;
    r.m(2, 3) = 2.0f * zFar * zNear / depth;
    // Puts -z into w, so the later divide shrinks points by their distance in front of the camera.
    r.m(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Starts from the identity, whose 1 at (3, 3) keeps w at 1, so size does not change with
    // distance. Each pair of opposite limits must differ.
    Matrix4x4 r;
    r.m(0, 0) = 2.0f / (right - left);
    r.m(1, 1) = 2.0f / (top - bottom);
    r.m(2, 2) = -2.0f / (zFar - zNear);
    // Shifts the middle of the range to 0: for 0..10 the scale is 0.2 and the shift -1, so x = 0
    // gives -1 and x = 10 gives 1.
    r.m(0, 3) = -(right + left) / (right - left);
    r.m(1, 3) = -(top + bottom) / (top - bottom);
    r.m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

namespace {

// Cofactors of the 4x4 expansion; the layout is transpose-agnostic, so column-major works unchanged.
void Cofactors(const float* m, float* inv) {
    // Each entry is a signed 3x3 minor already in its transposed place, so dividing by the
    // determinant completes the inverse. m and inv must not overlap, because m is still read after
    // the first results are written. For a diagonal of 2, 3, 4, 1, inv[0] is 12 and the
    // determinant 24, giving 1/2.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    // When the bottom row of m is 0 0 0 1, every term of inv[3], inv[7] and inv[11] holds a zero
    // factor, and inv[15] equals the determinant, so the inverse is affine too.
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
}

}  // namespace

float Matrix4x4::Determinant() const {
    float inv[16];
    Cofactors(values, inv);
    // Expands along the first column, each entry times its own cofactor. The cofactors lie 4 apart
    // because inv is already transposed.
    return values[0] * inv[0] + values[1] * inv[4] + values[2] * inv[8] + values[3] * inv[12];
}

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 r;
    Cofactors(values, r.values);
    const float det =
        values[0] * r.values[0] + values[1] * r.values[4] + values[2] * r.values[8] + values[3] * r.values[12];
    // Only an exact zero counts as singular, so a nearly singular matrix is still inverted, with
    // large entries. An overflow or NaN in the determinant also yields Zero().
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    const float invDet = 1.0f / det;
    for (float& v : r.values) v *= invDet;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m(row, col) = m(col, row);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // w 1 lets the translation column take part; a TRS matrix gives h.w = 1, so the divide changes
    // nothing.
    const Vector4 h = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // A point on the camera plane has no projection; leave it undivided rather than produce infinities.
    const float invW = h.w != 0.0f ? 1.0f / h.w : 1.0f;
    return {h.x * invW, h.y * invW, h.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Adds the translation as if w were 1 and never divides, so a perspective matrix needs
    // MultiplyPoint instead.
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Scale still applies, so a unit vector may come back with another length. Surface normals
    // under uneven scale need the inverse transpose.
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // The product is gathered in a separate matrix, so a = a * b reads its operands unchanged. On
    // column vectors b acts first: (a * b) * v equals a * (b * v).
    Matrix4x4 r = Matrix4x4::Zero();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m(row, k) * b.m(k, col);
            r.m(row, col) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {Vector4::Dot(a.GetRow(0), v), Vector4::Dot(a.GetRow(1), v), Vector4::Dot(a.GetRow(2), v),
            Vector4::Dot(a.GetRow(3), v)};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.values[i] != b.values[i]) return false;
    return true;
}

std::string Matrix4x4::ToString() const {
    // One row per line, as the matrix reads on paper, precise enough to debug with.
    std::string text;
    for (int row = 0; row < 4; ++row) {
        // Collected across the columns, since four neighbours in values form a column rather than
        // a row.
        const float rowValues[] = {m(row, 0), m(row, 1), m(row, 2), m(row, 3)};
        char line[256];
        if (row > 0) text += '\n';
        text += detail::FormatTuple(line, sizeof line, rowValues, 4, 5);
    }
    return text;
}

void PrintTo(const Matrix4x4& matrix, std::ostream* os) { *os << matrix.ToString(); }

}  // namespace Engine
