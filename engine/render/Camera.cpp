/*
 * Builds a camera's view and projection matrices and uses them to place world points on the
 * screen. WorldToScreenPoint applies ViewMatrix, then ProjectionMatrix, which takes its angle from
 * VerticalFieldOfView when not orthographic.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Keeps points on the camera plane finite instead of dividing by zero.
constexpr float MIN_DEPTH = 1e-6f;

}  // namespace

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The scale is fixed at one, so scaling the camera's object does not distort the view.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
    // The camera looks along its +z while OpenGL's view space looks along -z, so z is flipped
    // after the inverse: a point 5 ahead gets view z -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.Inverse();
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (MinHorizontalFieldOfView <= 0.0f || aspect <= 0.0f) return FieldOfView;
    const float halfHorizontal = MinHorizontalFieldOfView * 0.5f * Mathf::PI / 180.0f;
    // Widens the vertical angle on narrow screens until the horizontal one fits: a minimum of 90
    // at aspect 0.5 needs 2 * atan(1 / 0.5), about 126.9 degrees, while at aspect 2 about 53.1 is
    // enough.
    const float needed = 2.0f * std::atan(std::tan(halfHorizontal) / aspect) * 180.0f / Mathf::PI;
    return std::max(FieldOfView, needed);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    if (!Orthographic) return Matrix4x4::Perspective(VerticalFieldOfView(aspect), aspect, NearClipPlane, FarClipPlane);
    // OrthographicSize is half the height: 5 at aspect 0.5 shows an area 5 wide and 10 high.
    const float halfWidth = OrthographicSize * aspect;
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearClipPlane, FarClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point, float screenWidth, float screenHeight) const {
    if (!(screenWidth > 0 && screenHeight > 0))
        throw std::invalid_argument("Camera " + Describe() + ": screen size must be positive, got " +
                                    std::to_string(screenWidth) + " x " + std::to_string(screenHeight));
    const Vector4 view = ViewMatrix() * Vector4{point.x, point.y, point.z, 1.0f};
    const Vector4 clip = ProjectionMatrix(screenWidth / screenHeight) * view;
    // copysign keeps the side of the camera plane the point was on.
    const float w = std::abs(clip.w) < MIN_DEPTH ? std::copysign(MIN_DEPTH, clip.w) : clip.w;
    // Maps -1..1 to pixels from the bottom-left, so 0 on a width of 1080 gives 540. z is the
    // distance ahead of the camera; it is negative behind it, where a perspective x and y come out
    // mirrored, so check z before using them.
    return {(clip.x / w + 1.0f) * 0.5f * screenWidth, (clip.y / w + 1.0f) * 0.5f * screenHeight, -view.z};
}

void Camera::Reflect(FieldVisitor& visitor) {
    visitor.Field("BackgroundColor", BackgroundColor);
    visitor.Field("Sky", Sky);
    visitor.Field("SkyBottomColor", SkyBottomColor);
    visitor.Field("SkyTopColor", SkyTopColor);
    visitor.Field("FieldOfView", FieldOfView);
    visitor.Field("MinHorizontalFieldOfView", MinHorizontalFieldOfView);
    visitor.Field("NearClipPlane", NearClipPlane);
    visitor.Field("FarClipPlane", FarClipPlane);
    visitor.Field("Orthographic", Orthographic);
    visitor.Field("OrthographicSize", OrthographicSize);
}

}  // namespace Engine
