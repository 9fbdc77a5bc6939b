#include "engine/core/ShortestFloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

std::string NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Significant digits and the power of ten of the first one: {"125", -1} is 0.125.
struct Decimal {
    std::string Digits;
    int Exponent = 0;

    std::string Scientific() const {
        std::string text = Digits.substr(0, 1);
        if (Digits.size() > 1) text += "." + Digits.substr(1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "e%c%02d", Exponent < 0 ? '-' : '+', std::abs(Exponent));
        return text + exponent;
    }
    float Read() const { return std::strtof(Scientific().c_str(), nullptr); }
};

Decimal Rounded(float magnitude, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(magnitude));
    Decimal decimal;
    decimal.Digits = text[0];
    if (digits > 1) decimal.Digits.append(text + 2, static_cast<std::size_t>(digits - 1));
    decimal.Exponent = std::atoi(std::strchr(text, 'e') + 1);
    return decimal;
}

// The next decimal up with as many digits.
Decimal NextUp(Decimal decimal) {
    std::size_t at = decimal.Digits.size();
    while (at > 0 && decimal.Digits[at - 1] == '9') decimal.Digits[--at] = '0';
    if (at > 0) {
        ++decimal.Digits[at - 1];
    } else {
        decimal.Digits.insert(0, "1");
        decimal.Digits.pop_back();
        ++decimal.Exponent;
    }
    return decimal;
}

// The fewest digits that read back as the value; nine always do. Just above a power of two the
// gap below is half the gap above, so the nearest decimal can miss where the next one up hits.
Decimal Shortest(float magnitude) {
    for (int digits = 1;; ++digits) {
        const Decimal nearest = Rounded(magnitude, digits);
        if (digits == 9 || nearest.Read() == magnitude) return nearest;
        const Decimal above = NextUp(nearest);
        if (above.Read() == magnitude) return above;
    }
}

}  // namespace

std::string ShortestFloatText(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
#else
    return ShortestFloatTextByPrintf(value);
#endif
}

std::string ShortestFloatTextByPrintf(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    const float magnitude = std::fabs(value);
    const Decimal decimal = Shortest(magnitude);
    const int digits = static_cast<int>(decimal.Digits.size());
    std::string fixed;
    if (decimal.Exponent >= digits - 1) {
        // A whole number is written in full, as printf's %f writes it, not padded with zeros.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
        fixed = whole;
    } else if (decimal.Exponent >= 0) {
        const auto point = static_cast<std::size_t>(decimal.Exponent + 1);
        fixed = decimal.Digits.substr(0, point) + "." + decimal.Digits.substr(point);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-decimal.Exponent - 1), '0') + decimal.Digits;
    }
    const std::string scientific = decimal.Scientific();
    const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
    return std::signbit(value) ? "-" + shorter : shorter;
}

}  // namespace Engine
