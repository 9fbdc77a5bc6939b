/*
 * Checks two ways of writing a float as its shortest text against each other. A table of expected
 * texts is applied to both, then both are run over bit patterns spread across the whole 32-bit
 * range.
 */
#include "engine/core/ShortestFloatText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

using Engine::ShortestFloatText;
using Engine::ShortestFloatTextByPrintf;

// Copying the bytes reaches any bit pattern, NaN and subnormals included, without breaking the
// aliasing rules as a pointer cast would.
float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(ShortestFloatTextTest, WritesTheShortestFormOfEitherNotation) {
    struct Case {
        float Value;
        const char* Text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {100.0f, "100"},
        {123456.0f, "123456"},
        {33649928.0f, "33649928"},
        {1e5f, "1e+05"},
        {1e6f, "1e+06"},
        {1e20f, "1e+20"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {0.00001f, "1e-05"},
        {3.14159274f, "3.1415927"},
        {16777216.0f, "16777216"},
        {1.5e-45f, "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    // The shorter notation wins: 1e+05 has 5 characters against 6 for 100000, while 123456 beats
    // 1.23456e+05. On a tie the plain form stays, as 0.001 against 1e-03.
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestFloatText(c.Value), c.Text);
        EXPECT_EQ(ShortestFloatTextByPrintf(c.Value), c.Text);
    }
}

// The browser's way must write what std::to_chars writes natively, or stored files and
// printed values would differ between the platforms.
TEST(ShortestFloatTextTest, ThePrintfWayMatchesTheStandardOneAcrossTheFloats) {
    int compared = 0;
    // An odd stride visits every exponent and scattered significands, powers of two included.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 16381) {
        const float value = FromBits(static_cast<std::uint32_t>(bits));
        ASSERT_EQ(ShortestFloatTextByPrintf(value), ShortestFloatText(value)) << "bits 0x" << std::hex << bits;
        ++compared;
    }
    // Sets just the exponent field, so 127 gives 1.0. Floats lie twice as densely below a power of
    // two as above it, a lopsided case that shortest-digit code can get wrong. Fields 0 and 255
    // are not normal numbers.
    for (int exponent = 1; exponent < 255; ++exponent) {
        const float power = FromBits(static_cast<std::uint32_t>(exponent) << 23);
        ASSERT_EQ(ShortestFloatTextByPrintf(power), ShortestFloatText(power)) << power;
    }
    EXPECT_GT(compared, 250000);
}

}  // namespace
