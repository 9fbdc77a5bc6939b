/*
 * Defines a float colour value whose arithmetic works channel by channel, alpha included.
 * Operators never clamp, so results may leave 0..1 until the conversion to bytes limits them.
 * Conversions to and from the byte colour are implicit, so either type can be passed where the
 * other is expected. The simple maths is constexpr here, while rounding, hue conversion and text
 * formatting are defined out of line.
 */
#pragma once

#include "engine/core/Color32.h"

#include <iosfwd>
#include <string>

namespace Engine {

// Linear RGBA colour, channels nominally 0..1 (values above 1 are allowed for HDR).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is fully transparent, so it equals Clear() and not Black().
    float a = 0.0f;

    constexpr Color() = default;
    // Leaving out alpha gives an opaque colour, unlike the default constructor.
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    // Dividing by 255 maps 0 to 0 and 255 to exactly 1; 51 becomes 0.2.
    constexpr Color(Color32 c)
        : r(static_cast<float>(c.r) / 255.0f),
          g(static_cast<float>(c.g) / 255.0f),
          b(static_cast<float>(c.b) / 255.0f),
          a(static_cast<float>(c.a) / 255.0f) {}
    // Each channel clamped to 0..1, scaled by 255 and rounded to the nearest byte.
    operator Color32() const;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // The familiar engine yellow, a touch warmer than pure (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // Perceived brightness (Rec. 601 weights).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // A t outside 0..1 extrapolates: 0.2 towards 0.6 at t = 1.5 gives 0.8. At t = 1 float rounding
    // can leave a channel a hair away from y.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Limits t only; channels above 1 in the end colours are kept.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // Hue, saturation and value all in 0..1; hue 0 for greys.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Opaque colour from hue (wrapped into 0..1), saturation and value.
    static Color HSVToRGB(float h, float s, float v);

    // "RGBA(1.000, 0.000, 0.000, 1.000)"
    std::string ToString() const;

    // Alpha adds up too: two opaque colours sum to an alpha of 2.
    constexpr Color& operator+=(Color o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    // Channels may go negative, and one opaque colour minus another has alpha 0.
    constexpr Color& operator-=(Color o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    // Scales alpha as well, so halving an opaque colour also makes it half transparent.
    constexpr Color& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    // Divides alpha too; s must be nonzero for the channels to stay finite.
    constexpr Color& operator/=(float s) {
        r /= s;
        g /= s;
        b /= s;
        a /= s;
        return *this;
    }
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Multiplies matching channels, as for a tint: White() leaves the other colour unchanged and
// Clear() turns finite channels to zero.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Exact float comparison, so colours that print alike at three decimals can still differ.
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

void PrintTo(const Color& c, std::ostream* os);

}  // namespace Engine
