#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Varidezeroz::Assistance {

class MathUtil {
public:
    // Cosine of the angle between the vectors; 0 when either is zero.
    static float GetProjectionValue(Engine::Vector2 lhs, Engine::Vector2 rhs);
    static float GetProjectionValue(Engine::Vector3 lhs, Engine::Vector3 rhs);

    // Unit direction in the horizontal plane: 0 degrees along +Z, 90 along +X.
    static Engine::Vector3 GetDirectionFromAngle(float angleInDegrees, float localRotationAngle);
};

}  // namespace Varidezeroz::Assistance
