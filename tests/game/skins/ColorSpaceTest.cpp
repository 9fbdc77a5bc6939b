/*
 * Pins down the conversion from sRGB through XYZ to Lab, and how the two colour types compare,
 * hash, index and clamp. Conversions are checked against tabulated numbers within small
 * tolerances, while the white point and the clamping limits must match exactly. For both types the
 * == and != operators allow a small difference and ignore alpha, whereas Equals is exact and
 * agrees with Hash.
 */
#include "game/skins/ColorLAB.h"
#include "game/skins/ColorXYZ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Input channels first, then the expected Lab values. Bstar has its longer name because B is
// already the blue channel.
struct LabCase {
    float R, G, B;
    float L, A, Bstar;
};

// Expected values worked out apart from the code, in double precision, with the same rounded
// white and threshold; out-of-range channels saturate at the white.
TEST(ColorLABTest, ConvertsSrgbThroughClampedXyzWithTheRoundedWhite) {
    // In the last row the red of 2 pushes X and Y past the white, so both are clamped to it. That
    // gives L = 100 and A = 0, while Z stays below its limit and leaves B at 71.3525.
    const LabCase cases[] = {
        {0, 0, 0, 0, 0, 0},
        {1, 1, 1, 100, 0, 0},
        {1, 0, 0, 53.2329f, 80.1053f, 67.2228f},
        {0.5f, 0.5f, 0.5f, 53.3890f, 0, 0},
        {0.2f, 0.6f, 0.9f, 60.9326f, -3.0503f, -46.8395f},
        {0.01f, 0.02f, 0.03f, 1.3001f, -0.3121f, -1.2000f},
        {2, -1, 0.5f, 100, 0, 71.3525f},
    };
    for (const LabCase& c : cases) {
        const ColorLAB lab(Engine::Color(c.R, c.G, c.B, 0.25f));
        EXPECT_NEAR(lab.L, c.L, 2e-3f) << c.R << "," << c.G << "," << c.B;
        EXPECT_NEAR(lab.A, c.A, 2e-3f) << c.R << "," << c.G << "," << c.B;
        EXPECT_NEAR(lab.B, c.Bstar, 2e-3f) << c.R << "," << c.G << "," << c.B;
        // Alpha passes through the conversion unchanged; the overload taking three channels sets
        // it to 1.
        EXPECT_EQ(lab.Alpha, 0.25f);
        EXPECT_EQ(ColorLAB::RGBtoLab(c.R, c.G, c.B).Alpha, 1.0f);
    }
}

TEST(ColorLABTest, WhiteIsExactlyTheReferenceWhite) {
    const ColorXYZ white = ColorLAB::RGBtoXYZ(1, 1, 1);
    EXPECT_EQ(white.X(), 0.9505f);
    EXPECT_EQ(white.Y(), 1.0f);
    EXPECT_EQ(white.Z(), 1.089f);
    EXPECT_TRUE(white.Equals(ColorXYZ::D65));
}

// Reference values worked out by hand from the published companding function with its
// rounded constants (threshold 0.008856, slope 7.787): the line up to the threshold, the
// cube root past it. The two sides nearly meet there.
TEST(ColorLABTest, CompandingSwitchesAtTheRoundedThreshold) {
    struct Case {
        float T, Expected;
    };
    const Case cases[] = {
        {0.0f, 0.1379310f}, {0.001f, 0.1457180f}, {0.008856f, 0.2068927f}, {0.008857f, 0.2069008f}, {0.125f, 0.5f},
        {0.5f, 0.7937005f}, {1.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(ColorLAB::Fxyz(c.T), c.Expected, 2e-7f) << "t = " << c.T;
}

// Lightness of greys from their luminance: 18 % grey is L* 49.5 by the cube root; a dark grey of
// 0.8 % lies below the threshold, where L* is 903.3 times the luminance.
TEST(ColorLABTest, LightnessOfGreysMatchesTheirPublishedValues) {
    const ColorXYZ& white = ColorXYZ::D65;
    // X and Z are scaled by the white because each channel is divided by it again. All three
    // ratios are then 0.18, and the differences that make up A and B cancel out.
    EXPECT_NEAR(ColorLAB::XYZtoLab(0.18f * white.X(), 0.18f, 0.18f * white.Z(), 1).L, 49.4961f, 1e-3f);
    EXPECT_NEAR(ColorLAB::XYZtoLab(0.008f * white.X(), 0.008f, 0.008f * white.Z(), 1).L, 7.2264f, 1e-3f);
    const ColorLAB grey = ColorLAB::XYZtoLab(0.18f * white.X(), 0.18f, 0.18f * white.Z(), 1);
    EXPECT_NEAR(grey.A, 0.0f, 1e-4f) << "a grey has no hue";
    EXPECT_NEAR(grey.B, 0.0f, 1e-4f);
}

// A difference of 0.005 counts as equal and one of 0.02 as different. At exactly the epsilon both
// operators return false, so neither may be written as the negation of the other.
TEST(ColorLABTest, ToleranceComparisonsLeaveExactlyTheEpsilonUndecided) {
    const ColorLAB base(50, 10, -10, 1);
    const ColorLAB within(50.005f, 10, -10, 0);
    const ColorLAB beyond(50, 10.02f, -10, 1);
    EXPECT_TRUE(base == within);
    EXPECT_FALSE(base != within);
    EXPECT_FALSE(base.Equals(within));  // alpha differs
    EXPECT_TRUE(base != beyond);
    EXPECT_FALSE(base == beyond);

    // Starting from 0 makes the difference exactly the epsilon, with nothing lost to rounding; the
    // assertion below confirms it.
    const ColorLAB a(0, 20, 0), b(ColorLAB::COLOR_COPARISON_EPSILON, 20, 0);
    ASSERT_EQ(b.L - a.L, ColorLAB::COLOR_COPARISON_EPSILON);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a != b);
}

// Equal values must hash alike even when their bits differ, as with NaNs of opposite sign or 0 and
// -0. A difference of 0.0001 is already enough to make Equals false.
TEST(ColorLABTest, TypedEqualityIsExactCountsNaNsEqualAndAgreesWithTheHash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ColorLAB x(nan, 1, 2, 3), y(-nan, 1, 2, 3);
    EXPECT_TRUE(x.Equals(y));
    EXPECT_EQ(x.Hash(), y.Hash());
    EXPECT_EQ(ColorLAB(0.0f, 1, 2).Hash(), ColorLAB(-0.0f, 1, 2).Hash());
    EXPECT_FALSE(ColorLAB(1, 2, 3).Equals(ColorLAB(1, 2, 3.0001f)));
}

TEST(ColorLABTest, IndexesItsFourComponentsAndRefusesOthers) {
    ColorLAB lab(1, 2, 3, 4);
    lab[2] = 7;
    EXPECT_EQ(lab.B, 7);
    EXPECT_EQ(lab[3], 4);
    const Engine::Vector4 v = static_cast<Engine::Vector4>(lab);
    EXPECT_TRUE(ColorLAB(v).Equals(lab));
    // The nearest invalid index on each side of the range 0 to 3. The exception is caught by hand
    // so that its exact text can be compared.
    for (int bad : {-1, 4}) {
        try {
            (void)lab[bad];
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Invalid Vector3 index!");
        }
    }
}

// X, Y and Z are held between 0 and the white's 0.9505, 1 and 1.089, in the constructor and in the
// setters alike. Alpha has no limit, so 7 is kept.
TEST(ColorXYZTest, ClampsOnConstructionAndOnEveryWrite) {
    ColorXYZ xyz(2, -1, 5, 7);
    EXPECT_EQ(xyz.X(), 0.9505f);
    EXPECT_EQ(xyz.Y(), 0.0f);
    EXPECT_EQ(xyz.Z(), 1.089f);
    EXPECT_EQ(xyz.Alpha(), 7.0f);
    xyz.SetX(0.5f);
    xyz.SetY(3);
    xyz.SetZ(-1);
    EXPECT_EQ(xyz.X(), 0.5f);
    EXPECT_EQ(xyz.Y(), 1.0f);
    EXPECT_EQ(xyz.Z(), 0.0f);
    // A trip through Vector4 keeps all four values, alpha included, since Equals compares it too.
    const ColorXYZ back(static_cast<Engine::Vector4>(xyz));
    EXPECT_TRUE(back.Equals(xyz));
    EXPECT_EQ(back.Hash(), xyz.Hash());
}

TEST(ColorXYZTest, ToleranceComparisonsIgnoreAlpha) {
    // A gap of 0.005 is within the tolerance and 0.02 is not, the same as for Lab. Only Equals
    // notices the differing alpha.
    EXPECT_TRUE(ColorXYZ(0.5f, 0.5f, 0.5f, 1) == ColorXYZ(0.505f, 0.5f, 0.5f, 0));
    EXPECT_TRUE(ColorXYZ(0.5f, 0.5f, 0.5f) != ColorXYZ(0.5f, 0.52f, 0.5f));
    EXPECT_FALSE(ColorXYZ(0.5f, 0.5f, 0.5f, 1).Equals(ColorXYZ(0.5f, 0.5f, 0.5f, 0)));
}

}  // namespace
