#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "game/skins/ColorXYZ.h"

#include <cstddef>

// A CIE 1976 L*a*b* colour (D65 white) for perceptual comparisons with a tolerance. The
// conversion clamps XYZ to the white before the L*a*b* step and uses the rounded constants
// 0.9505, 1.089, 0.008856 and 7.787.
class ColorLAB {
public:
    static constexpr float COLOR_COPARISON_EPSILON = 0.01f;

    ColorLAB() = default;
    ColorLAB(float l, float a, float b, float alpha = 1.0f) : L(l), A(a), B(b), Alpha(alpha) {}
    // From an sRGB-encoded colour; its alpha is carried through.
    explicit ColorLAB(const Engine::Color& color);
    explicit ColorLAB(const Engine::Vector4& v) : L(v.x), A(v.y), B(v.z), Alpha(v.w) {}

    float L = 0.0f;
    float A = 0.0f;
    float B = 0.0f;
    float Alpha = 1.0f;

    static ColorXYZ RGBtoXYZ(float r, float g, float b);
    static ColorLAB RGBtoLab(float r, float g, float b) { return XYZtoLab(RGBtoXYZ(r, g, b)); }
    static float Fxyz(float t);
    static ColorLAB XYZtoLab(float x, float y, float z, float alpha);
    static ColorLAB XYZtoLab(const ColorXYZ& xyz) { return XYZtoLab(xyz.X(), xyz.Y(), xyz.Z(), xyz.Alpha()); }

    // Exact: all four floats equal, two NaNs counting as equal.
    bool Equals(const ColorLAB& other) const;
    // Within the tolerance on L, A and B (alpha is not compared).
    friend bool operator==(const ColorLAB& left, const ColorLAB& right);
    // Some component farther apart than the tolerance; exactly the tolerance is neither == nor !=.
    friend bool operator!=(const ColorLAB& left, const ColorLAB& right);
    std::size_t Hash() const;

    // 0 L, 1 A, 2 B, 3 Alpha; anything else throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    explicit operator Engine::Vector4() const { return {L, A, B, Alpha}; }
};
