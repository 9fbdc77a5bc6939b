#pragma once

#include "engine/core/Vector4.h"
#include "engine/render/LocalPose.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Keyframed placements of a model's nodes over time, as a model file stores them: each channel
// moves one part (translation, rotation or scale) of one node. Times are seconds from 0.
class AnimationClip {
public:
    enum class Path : std::uint8_t { Translation, Rotation, Scale };
    enum class Interpolation : std::uint8_t {
        // Straight between keys; rotations by the shorter arc.
        Linear,
        // Each key holds until the next.
        Step,
    };

    struct Channel {
        // Index into the model's nodes.
        int Node = 0;
        Path Target = Path::Translation;
        Interpolation Mode = Interpolation::Linear;
        // Never decreasing; as many as Values.
        std::vector<float> Times;
        // x, y, z for translation and scale; a quaternion (x, y, z, w) for rotation.
        std::vector<Vector4> Values;
    };

    std::string Name;
    std::vector<Channel> Channels;

    // The time of the last key of any channel.
    float Length() const { return length; }
    // Called once the channels are complete.
    void UpdateLength();

    // The channel's value at `time`: the first key before it, the last after it.
    static Vector4 Evaluate(const Channel& channel, float time);
    // Writes the animated parts of every node the clip moves into `poses` (one per node of the
    // model); parts no channel moves keep what `poses` held.
    void Sample(float time, std::span<LocalPose> poses) const;

private:
    float length = 0.0f;
};

}  // namespace Engine
