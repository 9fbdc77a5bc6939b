#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string>
#include <type_traits>

namespace Engine {

// A tweened value of one of the kinds a tween can drive, in double channels so integers
// stay exact far beyond a float's range.
class TweenValue {
public:
    enum class Kind { None, Float, Int, Vector2, Vector3, Rotation };

    template <class V>
    static constexpr bool SUPPORTED =
        std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vector2> ||
        std::is_same_v<V, Vector3> || std::is_same_v<V, Quaternion>;

    TweenValue() = default;
    TweenValue(float value);
    TweenValue(int value);
    TweenValue(Vector2 value);
    TweenValue(Vector3 value);
    // Stored normalised; interpolation takes the shortest way.
    TweenValue(Quaternion value);

    Kind GetKind() const { return kind; }
    bool IsFinite() const;
    std::string ToString() const;
    static const char* KindName(Kind kind);

    template <class V>
    V As() const {
        static_assert(SUPPORTED<V>, "tweened values are float, int, Vector2, Vector3 or Quaternion");
        if constexpr (std::is_same_v<V, float>)
            return static_cast<float>(channel[0]);
        else if constexpr (std::is_same_v<V, int>)
            return AsInt();
        else if constexpr (std::is_same_v<V, Vector2>)
            return {static_cast<float>(channel[0]), static_cast<float>(channel[1])};
        else if constexpr (std::is_same_v<V, Vector3>)
            return {static_cast<float>(channel[0]), static_cast<float>(channel[1]), static_cast<float>(channel[2])};
        else
            return AsRotation();
    }

    // From a at t = 0 to b at t = 1; both of one kind. t may leave 0..1 for overshooting eases.
    static TweenValue Interpolate(const TweenValue& a, const TweenValue& b, float t);
    // start + strength * amount, channel by channel; for punches around a start value.
    static TweenValue Offset(const TweenValue& start, const TweenValue& strength, float amount);

private:
    int AsInt() const;
    Quaternion AsRotation() const;

    Kind kind = Kind::None;
    double channel[4]{};
};

}  // namespace Engine
