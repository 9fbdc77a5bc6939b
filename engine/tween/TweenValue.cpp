/*
 * Holds a float, integer, vector or rotation as a kind and up to four double channels, so
 * checking, blending and offsetting can loop over channels whatever the kind. Rotations are the
 * exception: they are normalised when built and blended by slerp. Narrowing to float or int waits
 * until a value is read, so an integer tween keeps its fractions until the setter asks for an int.
 */
#include "engine/tween/TweenValue.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

namespace {

int ChannelCount(TweenValue::Kind kind) {
    switch (kind) {
        case TweenValue::Kind::None: return 0;
        case TweenValue::Kind::Float:
        case TweenValue::Kind::Int: return 1;
        case TweenValue::Kind::Vector2: return 2;
        case TweenValue::Kind::Vector3: return 3;
        case TweenValue::Kind::Rotation: return 4;
    }
    return 0;
}

}  // namespace

TweenValue::TweenValue(float value) : kind(Kind::Float), channel{value} {}
TweenValue::TweenValue(int value) : kind(Kind::Int), channel{static_cast<double>(value)} {}
TweenValue::TweenValue(Vector2 value) : kind(Kind::Vector2), channel{value.x, value.y} {}
TweenValue::TweenValue(Vector3 value) : kind(Kind::Vector3), channel{value.x, value.y, value.z} {}
TweenValue::TweenValue(Quaternion value) : kind(Kind::Rotation) {
    // A NaN rotation must stay NaN so the validity check refuses it instead of normalising it away.
    const Quaternion q = std::isfinite(Quaternion::Dot(value, value)) ? value.Normalized() : value;
    channel[0] = q.x;
    channel[1] = q.y;
    channel[2] = q.z;
    channel[3] = q.w;
}

bool TweenValue::IsFinite() const {
    // Only the channels in use are checked; a value of kind None has none and so counts as finite.
    for (int i = 0; i < ChannelCount(kind); ++i)
        if (!std::isfinite(channel[i])) return false;
    return true;
}

std::string TweenValue::ToString() const {
    char text[160];
    switch (kind) {
        case Kind::None: return "nothing";
        case Kind::Int: std::snprintf(text, sizeof text, "%.0f", channel[0]); break;
        case Kind::Float: std::snprintf(text, sizeof text, "%g", channel[0]); break;
        case Kind::Vector2: std::snprintf(text, sizeof text, "(%g, %g)", channel[0], channel[1]); break;
        case Kind::Vector3: std::snprintf(text, sizeof text, "(%g, %g, %g)", channel[0], channel[1], channel[2]); break;
        case Kind::Rotation:
            std::snprintf(text, sizeof text, "(%g, %g, %g, %g)", channel[0], channel[1], channel[2], channel[3]);
            break;
    }
    return text;
}

const char* TweenValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "nothing";
        case Kind::Float: return "a float";
        case Kind::Int: return "an integer";
        case Kind::Vector2: return "a 2-vector";
        case Kind::Vector3: return "a 3-vector";
        case Kind::Rotation: return "a rotation";
    }
    return "nothing";
}

int TweenValue::AsInt() const {
    // Rounds to the nearest integer with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    // The limits are tested before the cast, because casting a double outside the range of int is
    // undefined; an overshooting ease near the largest int can get there.
    const double rounded = std::round(channel[0]);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

Quaternion TweenValue::AsRotation() const {
    return {static_cast<float>(channel[0]), static_cast<float>(channel[1]), static_cast<float>(channel[2]),
            static_cast<float>(channel[3])};
}

TweenValue TweenValue::Interpolate(const TweenValue& a, const TweenValue& b, float t) {
    // The unclamped slerp lets an ease that leaves 0..1 swing past the end rotation.
    if (a.kind == Kind::Rotation) return TweenValue(Quaternion::SlerpUnclamped(a.AsRotation(), b.AsRotation(), t));
    TweenValue result = a;
    // From 10 to 20, t = 0.25 gives 12.5, which an integer tween writes as 13, and t = 1.25
    // overshoots to 22.5. The result began as a copy of a, so it keeps that kind.
    for (int i = 0; i < ChannelCount(a.kind); ++i) result.channel[i] = a.channel[i] + (b.channel[i] - a.channel[i]) * t;
    return result;
}

TweenValue TweenValue::Offset(const TweenValue& start, const TweenValue& strength, float amount) {
    TweenValue result = start;
    // The amount may be negative: a start of 1 with strength 0.5 and amount -0.5 gives 0.75.
    for (int i = 0; i < ChannelCount(start.kind); ++i) result.channel[i] += strength.channel[i] * amount;
    return result;
}

}  // namespace Engine
