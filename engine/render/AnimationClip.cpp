/*
 * Samples keyframed node animation into poses. Sample walks the channels, has Evaluate find each
 * one's value at the time asked for, and writes it to the translation, rotation or scale of the
 * channel's node. UpdateLength caches the clip's end and must run again when the channels change.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace Engine {

void AnimationClip::UpdateLength() {
    length = 0.0f;
    // Times never decrease, so a channel's last key is its latest; without keys the length stays
    // 0.
    for (const Channel& channel : Channels)
        if (!channel.Times.empty()) length = std::max(length, channel.Times.back());
}

Vector4 AnimationClip::Evaluate(const Channel& channel, float time) {
    const std::vector<float>& times = channel.Times;
    if (times.empty()) return {};
    if (time <= times.front()) return channel.Values.front();
    if (time >= times.back()) return channel.Values.back();
    // The first key after `time`; the one before it starts the segment.
    const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // Of keys that share a time the last counts: with times 0, 1, 1, 2 at time 1, `next` is 3 and
    // `previous` 2.
    const std::size_t previous = next - 1;
    const Vector4& from = channel.Values[previous];
    if (channel.Mode == Interpolation::Step) return from;
    const Vector4& to = channel.Values[next];
    const float span = times[next] - times[previous];
    const float t = span > 0.0f ? (time - times[previous]) / span : 1.0f;
    if (channel.Target == Path::Rotation) {
        const Quaternion q = Quaternion::SlerpUnclamped({from.x, from.y, from.z, from.w}, {to.x, to.y, to.z, to.w}, t);
        return {q.x, q.y, q.z, q.w};
    }
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t, 0.0f};
}

void AnimationClip::Sample(float time, std::span<LocalPose> poses) const {
    for (const Channel& channel : Channels) {
        // Channels for nodes outside `poses` are skipped; if two move the same part of a node, the
        // later one wins.
        if (channel.Node < 0 || static_cast<std::size_t>(channel.Node) >= poses.size()) continue;
        LocalPose& pose = poses[static_cast<std::size_t>(channel.Node)];
        const Vector4 value = Evaluate(channel, time);
        switch (channel.Target) {
            case Path::Translation: pose.Translation = {value.x, value.y, value.z}; break;
            // End keys and Step keys come back as stored, so unit length is ensured here.
            case Path::Rotation: pose.Rotation = Quaternion(value.x, value.y, value.z, value.w).Normalized(); break;
            case Path::Scale: pose.Scale = {value.x, value.y, value.z}; break;
        }
    }
}

}  // namespace Engine
