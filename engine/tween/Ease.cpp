/*
 * Computes eased progress: EaseValue settles the ends and out-of-range input itself, so Curve sees
 * only t strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace Engine {

namespace {

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // Two mirrored halves that meet at 0.5: t 0.25 gives 0.125 and t 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case Ease::OutBack: {
            constexpr float OVERSHOOT = 1.70158f;
            const float u = t - 1.0f;
            // Goes past 1 on the way: at t 0.5, u is -0.5 and the sum is 1 - 0.338 + 0.425, about
            // 1.088.
            return 1.0f + (OVERSHOOT + 1.0f) * u * u * u + OVERSHOOT * u * u;
        }
    }
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN lands on the start too
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

}  // namespace Engine
