#include "engine/render/Camera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <stdexcept>
#include <string>

ENGINE_REGISTER_TYPE(Engine::Camera);

namespace Engine {

namespace {

// Keeps points on the camera plane finite instead of dividing by zero.
constexpr float MIN_DEPTH = 1e-6f;

}  // namespace

Vector3 Camera::WorldToScreenPoint(const Vector3& point, float screenWidth, float screenHeight) const {
    if (!(screenWidth > 0 && screenHeight > 0))
        throw std::invalid_argument("Camera " + Describe() + ": screen size must be positive, got " +
                                    std::to_string(screenWidth) + " x " + std::to_string(screenHeight));
    const Transform& transform = GetTransform();
    // View space ignores the camera's scale.
    const Vector3 view = Quaternion::Inverse(transform.Rotation()) * (point - transform.Position());
    const float aspect = screenWidth / screenHeight;

    float halfHeight = OrthographicSize;
    if (!Orthographic) {
        const float depth = std::abs(view.z) < MIN_DEPTH ? std::copysign(MIN_DEPTH, view.z) : view.z;
        halfHeight = depth * std::tan(FieldOfView * 0.5f * Mathf::DEG2RAD);
    }
    const float ndcX = view.x / (halfHeight * aspect);
    const float ndcY = view.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * screenWidth, (ndcY + 1.0f) * 0.5f * screenHeight, view.z};
}

void Camera::Reflect(FieldVisitor& visitor) {
    visitor.Field("BackgroundColor", BackgroundColor);
    visitor.Field("FieldOfView", FieldOfView);
    visitor.Field("NearClipPlane", NearClipPlane);
    visitor.Field("FarClipPlane", FarClipPlane);
    visitor.Field("Orthographic", Orthographic);
    visitor.Field("OrthographicSize", OrthographicSize);
}

}  // namespace Engine
