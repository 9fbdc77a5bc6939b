#pragma once

#include <cstdint>

namespace Engine {

// A set of layers 0..31, bit n for layer n, as physics queries and content store it.
struct LayerMask {
    std::int32_t Value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::int32_t value) : Value(value) {}
    constexpr operator std::int32_t() const { return Value; }

    // The layer number wraps modulo 32, as a shift count does.
    static constexpr LayerMask FromLayer(int layer) {
        return LayerMask(static_cast<std::int32_t>(std::uint32_t{1} << (layer & 31)));
    }

    // A plain bit test, so layer 31 (the sign bit) counts like any other.
    constexpr bool Contains(int layer) const { return (Value & FromLayer(layer).Value) != 0; }
};

}  // namespace Engine
