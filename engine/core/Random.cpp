#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {

constexpr std::uint32_t SEED_MULTIPLIER = 1812433253u;
// 23 random bits map exactly onto evenly spaced floats from 0 to 1 inclusive.
constexpr std::uint32_t VALUE_MASK = 0x7FFFFFu;

}  // namespace

Random::Random() { InitState(0); }

void Random::InitState(int seed) {
    // Each word is derived from the previous one plus 1, so at most one of s1 and s2 can be 0
    // and the state is never all zero.
    state.s0 = static_cast<std::uint32_t>(seed);
    state.s1 = state.s0 * SEED_MULTIPLIER + 1u;
    state.s2 = state.s1 * SEED_MULTIPLIER + 1u;
    state.s3 = state.s2 * SEED_MULTIPLIER + 1u;
}

Random::State Random::GetState() const { return state; }

void Random::SetState(State newState) {
    if (newState == State{}) {
        throw std::invalid_argument("Random::SetState: the all-zero state is not a valid generator state");
    }
    state = newState;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t t = state.s0 ^ (state.s0 << 11);
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
    return state.s3;
}

float Random::Value() { return static_cast<float>(NextUInt() & VALUE_MASK) / static_cast<float>(VALUE_MASK); }

float Random::Range(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    // The clamp guards the ends against rounding in the interpolation.
    return std::clamp(std::lerp(min, max, Value()), min, max);
}

int Random::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    // 64-bit span: the distance between two ints can exceed INT_MAX.
    const std::int64_t span = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    const std::int64_t offset = Below(static_cast<std::uint32_t>(span < 0 ? -span : span));
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Reject the low values that would make some results one draw more likely than others.
    const std::uint32_t threshold = (0u - bound) % bound;
    std::uint32_t draw = NextUInt();
    while (draw < threshold) {
        draw = NextUInt();
    }
    return draw % bound;
}

Vector3 Random::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the density uniform over the ball.
    while (true) {
        // One draw a statement: the order of a call's arguments is the compiler's choice, and the
        // same seed must give the same point everywhere (z first, as the desktop build drew them).
        const float z = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const Vector3 p(Range(-1.0f, 1.0f), y, z);
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        const Vector3 p = InsideUnitSphere();
        const float length = std::sqrt(p.SqrMagnitude());
        // Points very near the centre have no reliable direction.
        if (length > 1e-4f) {
            return Vector3(p.x / length, p.y / length, p.z / length);
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const float y = Range(-1.0f, 1.0f);  // y first, as above
        const Vector2 p(Range(-1.0f, 1.0f), y);
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

}  // namespace Engine
