/*
 * Checks colours with float channels and with byte channels, and the conversions between them, to
 * text and to HSV. Two rounding rules must be kept apart: converting a float channel to a byte
 * rounds to the nearest, while blending two byte colours drops the fraction. Results meant for
 * bytes are clamped to 0 to 255, so they cannot wrap around.
 */
#include "engine/core/Color.h"
#include "engine/core/Color32.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ColorTest, TextForm) {
    EXPECT_EQ(Color::Red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color(0.25f, 0.5f, 0.125f, 0.0f).ToString(), "RGBA(0.250, 0.500, 0.125, 0.000)");
    // Without a fourth argument alpha is 1.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).ToString(), "RGBA(0.100, 0.200, 0.300, 1.000)");
    EXPECT_EQ(Color32(255, 0, 16, 128).ToString(), "RGBA(255, 0, 16, 128)");
}

TEST(ColorTest, ToColor32ClampsAndRoundsToNearest) {
    struct Case {
        float channel;
        int byte;
    };
    // The byte is the channel times 255, rounded: 0.2 gives 51, and the halfway case 0.5 gives
    // 127.5, which goes up to 128. Values outside 0 to 1 are clamped.
    const Case cases[] = {
        {0.0f, 0},     {1.0f, 255}, {0.5f, 128},   {0.2f, 51},
        {-0.1f, 0},    {1.7f, 255}, {0.998f, 254},  // 254.49 rounds down
        {0.999f, 255},                              // 254.75 rounds up, not truncated
        {0.003f, 1},                                // 0.765 rounds up
    };
    for (const Case& c : cases) {
        const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
        EXPECT_EQ(converted.r, c.byte) << c.channel;
        EXPECT_EQ(converted.a, c.byte) << c.channel;
    }
    EXPECT_EQ(Color32(Color(1.0f, 0.0f, 0.5f, 0.2f)), Color32(255, 0, 128, 51));
}

TEST(ColorTest, Color32RoundTripsThroughColor) {
    // Goes through all 256 values, because byte / 255 is mostly inexact as a float. Rounding to
    // the nearest on the way back recovers the byte where truncation could land one below.
    for (int byte = 0; byte <= 255; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const Color32 original(b, b, b, b);
        EXPECT_EQ(Color32(Color(original)), original) << byte;
    }
    EXPECT_FLOAT_EQ(Color(Color32(51, 0, 255, 255)).r, 0.2f);
}

TEST(ColorTest, HsvOfKnownColours) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.2, 0.4, 0.1) the value is the largest channel, 0.4,
    // the saturation (0.4 - 0.1) / 0.4 = 0.75 and the hue (2 + (0.1 - 0.2) / 0.3) / 6 = 0.2778.
    // Gray and black have no hue and report 0; black reports saturation 0 too, where the formula
    // would divide by zero.
    const Case cases[] = {
        {Color::Red(), 0.0f, 1.0f, 1.0f},
        {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color::Magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.1f), 0.2777778f, 0.75f, 0.4f},
        {Color::Gray(), 0.0f, 0.0f, 0.5f},
        {Color::Black(), 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Starts outside the valid range, so an output that is never written fails the checks.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f) << c.rgb.ToString();
        // HSV carries no alpha, so the way back gives an opaque colour.
        EXPECT_EQ(back.a, 1.0f);
    }
}

TEST(ColorTest, HsvToRgbWrapsHue) {
    struct Case {
        float h;
        Color expected;
    };
    // Whole turns drop out: hue 1 is red again and 1.5 is the same as 0.5, cyan.
    const Case cases[] = {
        {1.0f, Color::Red()},
        {0.5f, Color::Cyan()},
        {1.0f / 6.0f, Color(1, 1, 0)},
        {1.5f, Color::Cyan()},
    };
    for (const Case& c : cases) {
        const Color rgb = Color::HSVToRGB(c.h, 1.0f, 1.0f);
        EXPECT_NEAR(rgb.r, c.expected.r, 1e-5f) << c.h;
        EXPECT_NEAR(rgb.g, c.expected.g, 1e-5f) << c.h;
        EXPECT_NEAR(rgb.b, c.expected.b, 1e-5f) << c.h;
    }
}

TEST(ColorTest, BlendingAndArithmetic) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    // Going twice the distance from all zeros to all 0.5 reaches 1 in each channel, alpha
    // included.
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f), Color::White());
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0.25f, 0.5f));
    // Scaling applies to alpha as well, which is why it ends at 0.5.
    EXPECT_EQ(Color::White() * 0.5f - Color(0.25f, 0, 0, 0), Color(0.25f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 1, 1, 1) / 4.0f + Color::Clear(), Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::Green().Grayscale(), 0.587f, 1e-6f);
}

TEST(ColorTest, Color32LerpClampsAndStaysInRange) {
    const Color32 from(0, 100, 255, 0), to(255, 0, 0, 255);
    // Halfway between 0 and 255 is 127.5, which becomes 127 here but 128 when a float colour is
    // converted.
    EXPECT_EQ(Color32::Lerp(from, to, 0.5f), Color32(127, 50, 127, 127));
    EXPECT_EQ(Color32::Lerp(from, to, 2.0f), to);
    EXPECT_EQ(Color32::Lerp(from, to, 0.0f), from);
    // Unclamped factors still give valid bytes: red would be 510 and is held at 255, green would
    // be -100 and is held at 0.
    EXPECT_EQ(Color32::LerpUnclamped(from, to, 2.0f), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32::LerpUnclamped(from, to, -1.0f), Color32(0, 200, 255, 0));
}

}  // namespace
}  // namespace Engine
