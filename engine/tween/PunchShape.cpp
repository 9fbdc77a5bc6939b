/*
 * Builds the punch from half-sine bumps of shrinking height and alternating direction.
 */
#include "engine/tween/PunchShape.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace Engine {

float PunchShape::Evaluate(float t) const {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const int halfSwings = Vibrations > 0 ? 2 * Vibrations : 1;
    const float position = t * static_cast<float>(halfSwings);
    // Keeps the index in range if the multiplication rounds up to halfSwings.
    const int swing = Mathf::Min(static_cast<int>(position), halfSwings - 1);
    const float within = position - static_cast<float>(swing);
    // With Vibrations 1, Elasticity 1 and t 0.75, position is 1.5, swing 1 and amplitude 0.5,
    // giving -0.5.
    const float amplitude = static_cast<float>(halfSwings - swing) / static_cast<float>(halfSwings);
    const float direction = swing % 2 == 0 ? 1.0f : -Mathf::Clamp01(Elasticity);
    return direction * amplitude * std::sin(within * Mathf::PI);
}

}  // namespace Engine
