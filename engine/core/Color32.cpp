/*
 * Blends byte colours and formats them as text; the clamped blend limits t, then reuses the
 * unclamped one.
 */
#include "engine/core/Color32.h"

#include "engine/core/Mathf.h"

#include <cstdio>
#include <ostream>

namespace Engine {

namespace {
// Works in float so a falling channel cannot wrap below zero. The cast drops the fraction: 0 to
// 255 at t = 0.5 is 127.5, stored as 127.
std::uint8_t LerpChannel(std::uint8_t from, std::uint8_t to, float t) {
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Unclamped t may leave the byte range; saturate rather than wrap.
    return static_cast<std::uint8_t>(Mathf::Clamp(v, 0.0f, 255.0f));
}
}  // namespace

Color32 Color32::LerpUnclamped(Color32 from, Color32 to, float t) {
    return {LerpChannel(from.r, to.r, t), LerpChannel(from.g, to.g, t), LerpChannel(from.b, to.b, t),
            LerpChannel(from.a, to.a, t)};
}

Color32 Color32::Lerp(Color32 from, Color32 to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

std::string Color32::ToString() const {
    // The longest text, four channels of 255, takes 24 characters plus the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "RGBA(%u, %u, %u, %u)", unsigned{r}, unsigned{g}, unsigned{b}, unsigned{a});
    return text;
}

void PrintTo(const Color32& c, std::ostream* os) { *os << c.ToString(); }

}  // namespace Engine
