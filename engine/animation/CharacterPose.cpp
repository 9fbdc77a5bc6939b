/*
 * Computes a character's procedural pose purely from a state, the seconds since it began and the
 * run cycle, so nothing is remembered between calls. A pose starts with all parts at zero, their
 * rest placement, and each state then sets only the parts it moves. Blend mixes two finished
 * poses, as a cross-fade needs.
 */
#include "engine/animation/CharacterPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// 0 at the start, 1 once `duration` has passed, eased at both ends.
float Progress(float time, float duration) {
    // A duration of zero or less counts as finished, which avoids dividing by zero. The cubic on
    // the next line flattens both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156, while t = 0.5 gives
    // exactly 0.5.
    const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
    return t * t * (3.0f - 2.0f * t);
}

// Arms thrown forward and the body leaning back, scaled by how far the stumble has gone.
void Stumble(CharacterPose& pose, float amount) {
    pose[BodyPart::Body].Angles = {-25.0f * amount, 0, 0};
    pose[BodyPart::Head].Angles = {-10.0f * amount, 0, 0};
    pose[BodyPart::ArmL].Angles = {-70.0f * amount, 0, 0};
    pose[BodyPart::ArmR].Angles = {-70.0f * amount, 0, 0};
    pose[BodyPart::LegL].Angles = {-15.0f * amount, 0, 0};
}

}  // namespace

CharacterPose CharacterPose::Of(AnimatorState state, float time, float runCycle) {
    CharacterPose pose;
    switch (state) {
        case AnimatorState::Stand: {
            const float breath = std::sin(TWO_PI * time / 2.0f);
            pose[BodyPart::Body].Offset = {0, 0.02f * breath, 0};
            pose[BodyPart::ArmL].Angles = {0, 0, 5.0f};
            pose[BodyPart::ArmR].Angles = {0, 0, -5.0f};
            break;
        }
        case AnimatorState::Run: {
            // With a runCycle of 0.6 the sine peaks at 0.15 s, putting LegL at 35, LegR at -35 and
            // ArmL at -30 degrees. A cycle of zero or less keeps the limbs still.
            const float swing = runCycle > 0.0f ? std::sin(TWO_PI * time / runCycle) : 0.0f;
            pose[BodyPart::Body].Angles = {10.0f, 0, 0};
            // The absolute value lifts the body twice per cycle, once for each leg's swing.
            pose[BodyPart::Body].Offset = {0, 0.05f * std::fabs(swing), 0};
            pose[BodyPart::LegL].Angles = {RUN_LEG_SWING * swing, 0, 0};
            pose[BodyPart::LegR].Angles = {-RUN_LEG_SWING * swing, 0, 0};
            pose[BodyPart::ArmL].Angles = {-RUN_ARM_SWING * swing, 0, 0};
            pose[BodyPart::ArmR].Angles = {RUN_ARM_SWING * swing, 0, 0};
            break;
        }
        case AnimatorState::PushBack: Stumble(pose, Progress(time, PUSH_BACK_TIME)); break;
        // Plays the stumble from 1 back to 0, so it begins exactly where a finished PushBack ends.
        case AnimatorState::StandUp: Stumble(pose, 1.0f - Progress(time, STAND_UP_TIME)); break;
        case AnimatorState::Dance: {
            const float beat = std::sin(TWO_PI * time / DANCE_CYCLE);
            const float wave = std::sin(2.0f * TWO_PI * time / DANCE_CYCLE);
            pose[BodyPart::Body].Angles = {0, 20.0f * beat, 0};
            pose[BodyPart::Body].Offset = {0, 0.1f * std::fabs(beat), 0};
            pose[BodyPart::ArmL].Angles = {0, 0, 150.0f + 20.0f * wave};
            pose[BodyPart::ArmR].Angles = {0, 0, -150.0f - 20.0f * wave};
            pose[BodyPart::LegL].Angles = {15.0f * beat, 0, 0};
            pose[BodyPart::LegR].Angles = {-15.0f * beat, 0, 0};
            break;
        }
        case AnimatorState::Disappointed: {
            const float slump = Progress(time, SLUMP_TIME);
            pose[BodyPart::Body].Angles = {15.0f * slump, 0, 0};
            pose[BodyPart::Body].Offset = {0, -0.05f * slump, 0};
            pose[BodyPart::Head].Angles = {30.0f * slump, 0, 0};
            pose[BodyPart::ArmL].Angles = {10.0f * slump, 0, 0};
            pose[BodyPart::ArmR].Angles = {10.0f * slump, 0, 0};
            break;
        }
    }
    return pose;
}

CharacterPose CharacterPose::Blend(const CharacterPose& from, const CharacterPose& to, float weight) {
    CharacterPose blended;
    for (std::size_t i = 0; i < PART_COUNT; ++i) {
        // Angles mix as plain numbers, without wrapping at 360 or clamping the weight: from 150 to
        // 5 degrees at weight 0.5 gives 77.5.
        blended.Parts[i].Angles = from.Parts[i].Angles + (to.Parts[i].Angles - from.Parts[i].Angles) * weight;
        blended.Parts[i].Offset = from.Parts[i].Offset + (to.Parts[i].Offset - from.Parts[i].Offset) * weight;
    }
    return blended;
}

}  // namespace Engine
