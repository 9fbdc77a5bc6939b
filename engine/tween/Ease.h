#pragma once

namespace Engine {

// How a tween's progress maps onto its value: the curve from 0 at the start to 1 at the end.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,  // overshoots the end a little, then settles on it
};

// The eased progress for t in 0..1 (t outside is clamped). The ends are exact: 0 gives 0 and
// 1 gives 1 for every curve, so a tween starts and lands on its values without rounding drift.
float EaseValue(Ease ease, float t);

}  // namespace Engine
