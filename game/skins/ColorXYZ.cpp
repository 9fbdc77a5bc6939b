/*
 * Holds an XYZ colour whose constructor and setters pass x, y and z through Clamp, while alpha is
 * stored as given. The operators borrow ColorLAB's tolerance, so changing that constant affects
 * both colour types; Equals and Hash use the exact components.
 */
#include "game/skins/ColorXYZ.h"

#include "game/skins/ColorLAB.h"
#include "game/skins/FloatHash.h"

#include <cmath>

namespace {

constexpr float X_MAX = 0.9505f;
constexpr float Y_MAX = 1.0f;
constexpr float Z_MAX = 1.089f;

// A value of 1.2 with bound 0.9505 becomes 0.9505 and a negative one becomes 0. A NaN fails both
// comparisons and is returned as it is.
float Clamp(float value, float bound) {
    if (value > bound) return bound;
    if (value < 0.0f) return 0.0f;
    return value;
}

}  // namespace

// Each component equals its own upper bound, so the clamping constructor leaves the white
// unchanged.
const ColorXYZ ColorXYZ::D65{X_MAX, Y_MAX, Z_MAX, 1.0f};

ColorXYZ::ColorXYZ(float xValue, float yValue, float zValue, float alphaValue)
    : x(Clamp(xValue, X_MAX)), y(Clamp(yValue, Y_MAX)), z(Clamp(zValue, Z_MAX)), alpha(alphaValue) {}

void ColorXYZ::SetX(float value) { x = Clamp(value, X_MAX); }
void ColorXYZ::SetY(float value) { y = Clamp(value, Y_MAX); }
void ColorXYZ::SetZ(float value) { z = Clamp(value, Z_MAX); }

bool ColorXYZ::Equals(const ColorXYZ& other) const {
    return x == other.x && y == other.y && z == other.z && alpha == other.alpha;
}

bool operator==(const ColorXYZ& left, const ColorXYZ& right) {
    constexpr float e = ColorLAB::COLOR_COPARISON_EPSILON;
    return std::fabs(left.x - right.x) < e && std::fabs(left.y - right.y) < e && std::fabs(left.z - right.z) < e;
}

bool operator!=(const ColorXYZ& left, const ColorXYZ& right) {
    constexpr float e = ColorLAB::COLOR_COPARISON_EPSILON;
    return std::fabs(left.x - right.x) > e || std::fabs(left.y - right.y) > e || std::fabs(left.z - right.z) > e;
}

std::size_t ColorXYZ::Hash() const { return FloatHash::Of(x, y, z, alpha); }
