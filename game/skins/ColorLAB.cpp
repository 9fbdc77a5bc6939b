/*
 * Converts sRGB colours to L*a*b* by decoding them to linear light, applying a matrix to reach XYZ
 * and scaling against the white, and compares the results. Two kinds of equality live side by
 * side: the operators allow a tolerance and ignore alpha, while Equals and Hash take all four
 * floats exactly and belong together.
 */
#include "game/skins/ColorLAB.h"

#include "game/skins/FloatHash.h"

#include <cmath>
#include <stdexcept>

namespace {

float DecodeSrgb(float c) { return c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f; }

// A NaN never equals itself under ==, so that pair needs its own test to agree with the hash.
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

ColorLAB::ColorLAB(const Engine::Color& color) {
    const ColorLAB lab = RGBtoLab(color.r, color.g, color.b);
    L = lab.L;
    A = lab.A;
    B = lab.B;
    // RGBtoLab takes no alpha and yields 1, so the source alpha is put in afterwards.
    Alpha = color.a;
}

ColorXYZ ColorLAB::RGBtoXYZ(float r, float g, float b) {
    r = DecodeSrgb(r);
    g = DecodeSrgb(g);
    b = DecodeSrgb(b);
    return ColorXYZ(0.4124f * r + 0.3576f * g + 0.1805f * b, 0.2126f * r + 0.7152f * g + 0.0722f * b,
                    0.0193f * r + 0.1192f * g + 0.9505f * b, 1.0f);
}

// Cube root above the threshold, straight line below it; both give about 0.207 there, so the two
// pieces meet.
float ColorLAB::Fxyz(float t) { return t > 0.008856f ? std::pow(t, 1.0f / 3.0f) : 7.787f * t + 16.0f / 116.0f; }

ColorLAB ColorLAB::XYZtoLab(float x, float y, float z, float alpha) {
    const ColorXYZ& white = ColorXYZ::D65;
    const float fx = Fxyz(x / white.X());
    const float fy = Fxyz(y / white.Y());
    const float fz = Fxyz(z / white.Z());
    // The white itself gives fx = fy = fz = 1, hence L = 100 and A = B = 0.
    return ColorLAB(116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz), alpha);
}

bool ColorLAB::Equals(const ColorLAB& other) const {
    return SameFloat(L, other.L) && SameFloat(A, other.A) && SameFloat(B, other.B) && SameFloat(Alpha, other.Alpha);
}

bool operator==(const ColorLAB& left, const ColorLAB& right) {
    constexpr float e = ColorLAB::COLOR_COPARISON_EPSILON;
    return std::fabs(left.L - right.L) < e && std::fabs(left.A - right.A) < e && std::fabs(left.B - right.B) < e;
}

bool operator!=(const ColorLAB& left, const ColorLAB& right) {
    constexpr float e = ColorLAB::COLOR_COPARISON_EPSILON;
    return std::fabs(left.L - right.L) > e || std::fabs(left.A - right.A) > e || std::fabs(left.B - right.B) > e;
}

std::size_t ColorLAB::Hash() const { return FloatHash::Of(L, A, B, Alpha); }

float& ColorLAB::operator[](int index) {
    switch (index) {
        case 0: return L;
        case 1: return A;
        case 2: return B;
        case 3: return Alpha;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

// Reuses the switch and its exception; the result is returned by value, so the const object is not
// changed.
float ColorLAB::operator[](int index) const { return const_cast<ColorLAB&>(*this)[index]; }
