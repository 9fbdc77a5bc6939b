#pragma once

#include "engine/animation/AnimatorState.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstddef>

namespace Engine {

// The parts of a blocky character that poses move, in this order.
enum class BodyPart : unsigned char { Body, Head, ArmL, ArmR, LegL, LegR };

// One procedural pose: per part, Euler angles in degrees and an offset, both applied on top of
// the part's rest placement. Angles about x swing a part forwards and backwards.
struct CharacterPose {
    static constexpr std::size_t PART_COUNT = 6;
    // Seconds the one-shot poses take to reach their end (they hold it afterwards).
    static constexpr float PUSH_BACK_TIME = 0.3f;
    static constexpr float STAND_UP_TIME = 0.6f;
    static constexpr float SLUMP_TIME = 0.5f;
    static constexpr float DANCE_CYCLE = 1.0f;
    static constexpr float RUN_LEG_SWING = 35.0f;
    static constexpr float RUN_ARM_SWING = 30.0f;

    struct Part {
        Vector3 Angles{0, 0, 0};
        Vector3 Offset{0, 0, 0};
    };

    std::array<Part, PART_COUNT> Parts{};

    Part& operator[](BodyPart part) { return Parts[static_cast<std::size_t>(part)]; }
    const Part& operator[](BodyPart part) const { return Parts[static_cast<std::size_t>(part)]; }

    // The state's pose `time` seconds after it began; runCycle is the length of one stride pair.
    static CharacterPose Of(AnimatorState state, float time, float runCycle);
    // Straight blend: weight 0 gives `from`, 1 gives `to`.
    static CharacterPose Blend(const CharacterPose& from, const CharacterPose& to, float weight);
};

}  // namespace Engine
