/*
 * Pins down the behaviour of the two-, three- and four-component vectors: text form, normalising,
 * products, angles, stepping, interpolation and conversions. Results that should be exact, such as
 * a clamped end point or a zero fallback, are compared with EXPECT_EQ, while computed ones mostly
 * get a tolerance through Near. Two-component results can be passed to Near because they convert
 * implicitly to three components with z = 0.
 */
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

using Testing::Near;

TEST(MathVectorTest, TextForms) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // 1.25 is exact in binary and therefore a true tie; the expected 1.2 is rounding to even.
    // -0.04 rounds to zero and loses its sign, while -0.06 rounds to -0.1 and keeps it.
    const Case cases[] = {
        {Vector3(0.0f, 20.0f, 10.0f).ToString(), "(0.0, 20.0, 10.0)"},
        {Vector3(1.25f, -1.25f, 3.96f).ToString(), "(1.2, -1.2, 4.0)"},
        // Rotation noise such as -1e-8 must not print as "-0.0".
        {Vector3(-0.04f, -1e-8f, -0.0f).ToString(), "(0.0, 0.0, 0.0)"},
        {Vector3(-0.06f, 0.0f, 0.0f).ToString(), "(-0.1, 0.0, 0.0)"},
        {Vector2(1.0f, 2.0f).ToString(), "(1.0, 2.0)"},
        {Vector4(1.0f, -2.0f, 3.5f, 4.0f).ToString(), "(1.0, -2.0, 3.5, 4.0)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

    // The widest floats still fit: nothing is cut off.
    const std::string huge = Vector4(-3.4e38f, -3.4e38f, -3.4e38f, -3.4e38f).ToString();
    // Each number takes a sign, 39 digits, the point and one decimal, 42 characters. Four of them,
    // two brackets and three ", " separators make 176.
    EXPECT_EQ(huge.size(), 2 + 4 * 42 + 3 * 2) << huge;
    EXPECT_EQ(huge.back(), ')');
}

TEST(MathVectorTest, PrintToUsesTextForm) {
    // GoogleTest uses the same text in failure messages, so a failed EXPECT_EQ on vectors is
    // readable.
    EXPECT_EQ(::testing::PrintToString(Vector3(1.0f, 2.0f, 3.0f)), "(1.0, 2.0, 3.0)");
}

TEST(MathVectorTest, NormalizedTreatsTinyVectorsAsZero) {
    EXPECT_TRUE(Near(Vector3(3.0f, 0.0f, 4.0f).Normalized(), {0.6f, 0.0f, 0.8f}, 1e-6f));
    // A length of 1e-6 counts as zero and gives the exact zero vector, while 2e-5 below still
    // gives a unit vector, so the cut-off lies between them.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(0.0f, 1e-6f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 2.0f).Normalized(), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // Just above the threshold still normalises.
    EXPECT_NEAR(Vector3(2e-5f, 0.0f, 0.0f).Normalized().x, 1.0f, 1e-5f);
}

TEST(MathVectorTest, CrossFollowsLeftHandedAxes) {
    // The three cyclic products Right, Up, Forward give the next axis. Swapping the operands, as
    // in the last check, flips the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
}

TEST(MathVectorTest, AngleInDegrees) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // The zero vector has no direction; the angle is defined as 0 for it instead of the NaN a
    // division by its length would give.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90.0f},
        {{1, 0, 0}, {-2, 0, 0}, 180.0f},
        {{1, 1, 0}, {1, 0, 0}, 45.0f},
        // Rounding can push the cosine past 1; the result must stay a number.
        {{0.1f, 0.2f, 0.3f}, {0.3f, 0.6f, 0.9f}, 0.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f},
    };
    // The tolerance is wide because acos is very steep near 1: an error of 1e-7 in the cosine
    // already moves the angle by about 0.026 degrees.
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 0.05f) << c.from.ToString();
    EXPECT_NEAR(Vector2::Angle({0, 1}, {1, 0}), 90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
}

TEST(MathVectorTest, MoveTowardsNeverOvershoots) {
    const Vector3 start(0, 0, 0), target(10, 0, 0);
    EXPECT_TRUE(Near(Vector3::MoveTowards(start, target, 3.0f), {3, 0, 0}));
    // A step of 11 over a distance of 10 must land on the target itself, so this is compared
    // exactly.
    EXPECT_EQ(Vector3::MoveTowards(start, target, 11.0f), target);
    // With no distance left there is no direction to step in; the target comes back rather than
    // 0/0.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, -4}, 1.0f), {0, -1, 0}));
    EXPECT_EQ(Vector4::MoveTowards(Vector4::Zero(), Vector4::One(), 5.0f), Vector4::One());
}

TEST(MathVectorTest, ClampAndProject) {
    // The length is 10, so the vector is scaled by 5/10. The next one, about 1.41 long, is under
    // the limit and must stay untouched.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), {0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 1}, 5.0f), Vector3(0, 1, 1));
    // The axis is not of unit length, so the projection must divide by its squared length: 8 / 4 =
    // 2 times (0, 2, 0) gives (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    // What is left after taking that projection away: (3, 4, 5) - (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(Vector2::Project({2, 3}, {1, 0}), {2, 0, 0}));
}

TEST(MathVectorTest, LerpClampsUnlessAskedNotTo) {
    const Vector3 a(0, 0, 0), b(2, 4, 6);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, 3));
    // t is clamped to 1 and must return b exactly; below, the unclamped form carries on past b to
    // 1.5 times its value.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3, 6, 9));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 3.0f), Vector2(2, 2));
}

TEST(MathVectorTest, ConversionsAndIndexing) {
    // Copy-initialisation compiles only while these conversions are implicit. The one from four to
    // three components is written as a cast and drops w.
    const Vector3 fromV2 = Vector2(1, 2);
    EXPECT_EQ(fromV2, Vector3(1, 2, 0));
    const Vector2 fromV3 = Vector3(1, 2, 3);
    EXPECT_EQ(fromV3, Vector2(1, 2));
    const Vector4 fromV3w = Vector3(1, 2, 3);
    EXPECT_EQ(fromV3w, Vector4(1, 2, 3, 0));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));

    Vector3 v;
    v[0] = 1.0f;
    v[1] = 2.0f;
    v[2] = 3.0f;
    EXPECT_EQ(v, Vector3(1, 2, 3));
    Vector4 w;
    w[3] = 7.0f;
    EXPECT_EQ(w.w, 7.0f);
    EXPECT_EQ(Vector2(5, 6)[1], 6.0f);
}

TEST(MathVectorTest, ComponentWiseHelpers) {
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_EQ(Vector2::Min({1, 5}, {4, 2}), Vector2(1, 2));
    // The difference is (3, 4, 0), so the length is 5.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    // (2, 4, 6) - (2, 2, 2), which also checks the operator order and the scalar on the left.
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 0.5f, Vector3(0, 2, 4));
}

}  // namespace
}  // namespace Engine
