#pragma once

#include <cstddef>

namespace Engine {

// Scalar helpers with the semantics game code written against a typical engine expects.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float DEG2RAD = 0.017453292f;
    static constexpr float RAD2DEG = 57.29578f;
    // Smallest positive float (denormal); a "greater than zero" threshold, not a comparison tolerance.
    static constexpr float EPSILON = 1.401298e-45f;

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    // Returns 0 for an empty range rather than dividing by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
    }
    // Hermite ease between from and to, t clamped to 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        const float c = Clamp01(t);
        const float s = -2.0f * c * c * c + 3.0f * c * c;
        return to * s + from * (1.0f - s);
    }

    // Relative comparison with an absolute floor, so values near zero still compare sensibly.
    static bool Approximately(float a, float b);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    // Bounces t between 0 and length.
    static float PingPong(float t, float length);
    static float Sqrt(float v);
    static int CeilToInt(float v);
    static int FloorToInt(float v);
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float v);
};

namespace detail {
// Writes "(a, b, ...)" with each value as printf("%.Nf"), printing values that round to zero
// without a minus sign; returns out. 256 bytes hold any four floats.
char* FormatTuple(char* out, std::size_t capacity, const float* values, int count, int decimals);
}  // namespace detail

}  // namespace Engine
