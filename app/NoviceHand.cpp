#include "app/NoviceHand.h"

#include <cmath>

float NoviceHand::Uniform(float low, float high) {
    constexpr float UNIT = 1.0f / 16777216.0f;  // 24 bits: every value exact in a float
    const float unit = static_cast<float>(generator() >> 8) * UNIT;
    return low + (high - low) * unit;
}

// Three uniform draws on [-1, 1] sum to a variance of 1; the sum is bounded, so a shot never
// goes absurdly far.
float NoviceHand::Spread(float deviation) {
    const float sum = Uniform(-1, 1) + Uniform(-1, 1) + Uniform(-1, 1);
    return sum * deviation;
}
