/*
 * Provides small angle helpers; vectors are normalized before the dot product, so their lengths
 * don't affect the result.
 */
#include "game/core/MathUtil.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace Varidezeroz::Assistance {

float MathUtil::GetProjectionValue(Engine::Vector2 lhs, Engine::Vector2 rhs) {
    return Engine::Vector2::Dot(lhs.Normalized(), rhs.Normalized());
}

float MathUtil::GetProjectionValue(Engine::Vector3 lhs, Engine::Vector3 rhs) {
    return Engine::Vector3::Dot(lhs.Normalized(), rhs.Normalized());
}

Engine::Vector3 MathUtil::GetDirectionFromAngle(float angleInDegrees, float localRotationAngle) {
    // The angles are summed before conversion: 30 and 60 make 90 degrees, so sine 1 goes to x and
    // cosine 0 to z.
    const float radians = (angleInDegrees + localRotationAngle) * Engine::Mathf::DEG2RAD;
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

}  // namespace Varidezeroz::Assistance
