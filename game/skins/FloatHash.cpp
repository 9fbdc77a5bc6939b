/*
 * Folds four floats into one hash, multiplying by 31 at each step so that their order counts.
 */
#include "game/skins/FloatHash.h"

#include "engine/core/FloatBits.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

std::uint32_t Bits(float value) {
    // -0.0f equals 0.0f but has its sign bit set, so both are mapped to 0 here.
    if (value == 0.0f) return 0;
    // NaN has many bit patterns; one stands for them all.
    if (std::isnan(value)) return Engine::FloatBits(std::numeric_limits<float>::quiet_NaN());
    return Engine::FloatBits(value);
}

}  // namespace

std::size_t FloatHash::Of(float a, float b, float c, float d) {
    std::size_t hash = 17;
    for (float value : {a, b, c, d}) hash = hash * 31 + Bits(value);
    return hash;
}
