#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Engine {

// Colour with 8-bit channels, as stored in textures and vertex data.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    // Lerp clamps t to 0..1; blended channels round down, as byte blending usually does.
    static Color32 Lerp(Color32 from, Color32 to, float t);
    static Color32 LerpUnclamped(Color32 from, Color32 to, float t);

    // "RGBA(255, 0, 0, 255)"
    std::string ToString() const;
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

void PrintTo(const Color32& c, std::ostream* os);

}  // namespace Engine
