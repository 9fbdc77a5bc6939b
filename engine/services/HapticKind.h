#pragma once

namespace Engine {

// The kinds of feedback a haptics device plays, with their stable values.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

}  // namespace Engine
