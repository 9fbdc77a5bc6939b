/*
 * Holds the scalar helpers that need the math library, and the tuple formatter behind matrix text.
 */
#include "engine/core/Mathf.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Engine {

bool Mathf::Approximately(float a, float b) {
    // The comparison is strict, so the floor is what makes two zeros equal: 0 < 0 would fail.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
}

// floor rounds down, so negative t wraps upward: t -1 with length 3 gives -1 + 3 = 2. The clamp
// absorbs rounding at the ends.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    // For t 5 and length 3, r is 5 and the result is 3 - |5 - 3| = 1.
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float Mathf::Sqrt(float v) { return std::sqrt(v); }
int Mathf::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int Mathf::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int Mathf::RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

namespace detail {
char* FormatTuple(char* out, std::size_t capacity, const float* values, int count, int decimals) {
    std::size_t length = 0;
    auto append = [&](const char* text) {
        const std::size_t room = capacity - length;
        const int n = std::snprintf(out + length, room, "%s", text);
        // snprintf returns the length it wanted, so cut text advances only to its terminator and
        // later pieces add nothing. Capacity must be at least 1.
        length += n < 0 ? 0 : (static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room - 1);
    };
    append("(");
    for (int i = 0; i < count; ++i) {
        char number[64];
        std::snprintf(number, sizeof number, "%.*f", decimals, static_cast<double>(values[i]));
        // "-0.0" in logs reads like a sign fault; a value that rounds to zero prints unsigned.
        const bool negativeZero = number[0] == '-' && std::strspn(number + 1, "0.") == std::strlen(number + 1);
        if (i > 0) append(", ");
        append(negativeZero ? number + 1 : number);
    }
    append(")");
    return out;
}
}  // namespace detail

}  // namespace Engine
