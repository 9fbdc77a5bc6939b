/*
 * Checks the scalar math helpers against hand-worked values, mostly at the points where such
 * functions tend to differ: negative input, empty or reversed ranges, ties in rounding and t
 * outside 0 to 1. The float helpers share one table, whose row names identify a failure, and
 * integer rounding has its own.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct FloatCase {
    const char* name;
    float actual;
    float expected;
};

TEST(MathfTest, ScalarHelpers) {
    // PingPong with length 3 repeats every 6: 4 gives 6 - 4 = 2, and 7 gives 7 - 6 = 1.
    // InverseLerp on the reversed range gives (12.5 - 20) / (10 - 20) = 0.75, and an empty range
    // gives 0 instead of dividing by zero. SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    const FloatCase cases[] = {
        {"Repeat wraps past length", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat wraps negatives upwards", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong rising", Mathf::PingPong(1.0f, 3.0f), 1.0f},
        {"PingPong falling", Mathf::PingPong(4.0f, 3.0f), 2.0f},
        {"PingPong second cycle", Mathf::PingPong(7.0f, 3.0f), 1.0f},
        {"Lerp clamps t", Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp reversed range", Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f},
        {"InverseLerp empty range", Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
        {"MoveTowards stops at target", Mathf::MoveTowards(1.0f, 1.5f, 2.0f), 1.5f},
        {"MoveTowards steps down", Mathf::MoveTowards(1.0f, -3.0f, 0.5f), 0.5f},
        {"SmoothStep midpoint", Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f},
        {"SmoothStep eases in", Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f},
        {"SmoothStep clamps t", Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f},
        {"Sign of zero is positive", Mathf::Sign(0.0f), 1.0f},
        {"Sign of negative", Mathf::Sign(-0.1f), -1.0f},
        {"Clamp01 below", Mathf::Clamp01(-2.0f), 0.0f},
    };
    for (const FloatCase& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
}

TEST(MathfTest, IntegerRounding) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. Floor and ceil must not
    // simply cut off the fraction, which -1.2 shows with a floor of -2 and 0.6 with a ceil of 1.
    const Case cases[] = {
        {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2}, {-1.2f, -1, -2, -1}, {0.6f, 1, 0, 1}, {4.0f, 4, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A gap of about 0.05 passes here because it is tiny relative to 100000, while 0.001 next to 1
    // does not.
    EXPECT_TRUE(Mathf::Approximately(100000.0f, 100000.05f));
    // Close to zero the allowance does not grow to 1e-6, so such small values stay distinct from
    // zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, DegreeConstantsInvertEachOther) {
    EXPECT_NEAR(180.0f * Mathf::DEG2RAD, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::RAD2DEG, 180.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine
