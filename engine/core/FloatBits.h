#pragma once

#include <cstdint>
#include <cstring>

namespace Engine {

// The bit pattern of a float (std::bit_cast, which the browser's standard library lacks).
inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace Engine
