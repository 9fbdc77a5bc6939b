#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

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

    // Names come from the current world's project settings.
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // The layers of the given names; names no layer has are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace Engine
