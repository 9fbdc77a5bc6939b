/*
 * Converts float colours to bytes and to and from hue, saturation and value, and formats them as
 * text.
 */
#include "engine/core/Color.h"

#include "engine/core/Mathf.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace Engine {

namespace {
// Clamping first keeps the cast in range: 0.2 gives 51 and 2.0 gives 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
}  // namespace

Color::operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, and returning here avoids dividing by zero below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // Hue in sixths of the wheel: the largest channel picks 0, 2 or 4, and the other two shift it
    // by at most one. Pure blue gives 4, so h is 0.667.
    float sector;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sector / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float scaled = Mathf::Repeat(h, 1.0f) * 6.0f;
    const int sector = static_cast<int>(std::floor(scaled)) % 6;
    const float f = scaled - std::floor(scaled);
    // The lowest channel is p, while q falls and t rises across the sector. Hue 0.25 at full s and
    // v is sector 1 with f 0.5, giving (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

std::string Color::ToString() const {
    const float values[] = {r, g, b, a};
    char text[256];
    return std::string("RGBA") + detail::FormatTuple(text, sizeof text, values, 4, 3);
}

void PrintTo(const Color& c, std::ostream* os) { *os << c.ToString(); }

}  // namespace Engine
