#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <iosfwd>
#include <string>

namespace Engine {

// 4x4 float matrix, column-major (values[col * 4 + row]), acting on column vectors: M * v.
struct Matrix4x4 {
    float values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Default construction is the identity, matching Quaternion.
    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : values{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
                 column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() { return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()}; }

    constexpr float m(int row, int col) const { return values[col * 4 + row]; }
    constexpr float& m(int row, int col) { return values[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m(row, col); }
    constexpr float& operator()(int row, int col) { return m(row, col); }

    constexpr Vector4 GetColumn(int col) const {
        return {values[col * 4], values[col * 4 + 1], values[col * 4 + 2], values[col * 4 + 3]};
    }
    constexpr void SetColumn(int col, Vector4 v) {
        values[col * 4] = v.x;
        values[col * 4 + 1] = v.y;
        values[col * 4 + 2] = v.z;
        values[col * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int row) const { return {m(row, 0), m(row, 1), m(row, 2), m(row, 3)}; }

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // OpenGL-style clip space: the camera looks down -Z, depth maps near..far to -1..1.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Camera-to-world placement at from, +Z towards to (as TRS(from, LookRotation(to - from, up), 1)).
    // A view matrix for Perspective is Scale({1, 1, -1}) * LookAt(...).Inverse().
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    float Determinant() const;
    // General inverse; a singular matrix yields Zero().
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    // Full projective transform, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: ignores the bottom row, so cheaper for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction transform: ignores translation.
    Vector3 MultiplyVector(Vector3 v) const;

    std::string ToString() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

void PrintTo(const Matrix4x4& matrix, std::ostream* os);

}  // namespace Engine
