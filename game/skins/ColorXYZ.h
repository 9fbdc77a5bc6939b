#pragma once

#include "engine/core/Vector4.h"

#include <cstddef>

// A CIE 1931 XYZ colour on the 0..1 scale, each component clamped to [0, the D65 white].
class ColorXYZ {
public:
    // The reference white, rounded: 0.9505, 1, 1.089. It is also the upper bound of each component.
    static const ColorXYZ D65;

    ColorXYZ() = default;
    ColorXYZ(float x, float y, float z, float alpha = 1.0f);
    explicit ColorXYZ(const Engine::Vector4& v) : ColorXYZ(v.x, v.y, v.z, v.w) {}

    float X() const { return x; }
    float Y() const { return y; }
    float Z() const { return z; }
    float Alpha() const { return alpha; }
    void SetX(float value);
    void SetY(float value);
    void SetZ(float value);
    void SetAlpha(float value) { alpha = value; }

    // Exact: all four components equal.
    bool Equals(const ColorXYZ& other) const;
    // Within the comparison tolerance on x, y and z (alpha is not compared).
    friend bool operator==(const ColorXYZ& left, const ColorXYZ& right);
    // Some component farther apart than the tolerance; exactly the tolerance is neither == nor !=.
    friend bool operator!=(const ColorXYZ& left, const ColorXYZ& right);
    std::size_t Hash() const;

    explicit operator Engine::Vector4() const { return {x, y, z, alpha}; }

private:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float alpha = 1.0f;
};
