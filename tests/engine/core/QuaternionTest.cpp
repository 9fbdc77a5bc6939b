/*
 * Checks the rotation conventions of Quaternion and the inputs where its formulas break down.
 * Angles are in degrees, x points right, y up and z forward, and products apply their right
 * operand first. Euler is checked first against points worked out by hand, then serves as the
 * reference for AngleAxis, LookRotation, Slerp and RotateTowards, so a fault in it shows up in
 * those tests too. Results are compared mostly by the rotation they perform, because q and -q turn
 * points alike while == tells them apart.
 */
#include "engine/core/Quaternion.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

using Testing::Near;
using Testing::SameRotation;

TEST(QuaternionTest, EulerRotatesPointsInEngineAxes) {
    struct Case {
        Vector3 euler, point, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw turns forward to the right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll turns right to up
        // Order Z, then X, then Y: a wrong order sends these elsewhere.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    // For {90, 90, 0} and forward, roll does nothing, pitch gives (0, -1, 0) and yaw leaves that
    // alone. With yaw first the point would become (1, 0, 0), which pitch cannot move.
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.point, c.expected)) << "Euler" << c.euler.ToString();
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // These pitches are below 90 or above 270 and the angles lie in [0, 360), so the same triple
    // must come back. Outside those ranges an equivalent triple would.
    const Vector3 cases[] = {
        {10, 20, 30}, {350, 45, 5}, {80, 200, 100},  {0, 0, 0},     {300, 359, 1},
        {45, 0, 0},   {0, 270, 0},  {89.5f, 30, 40}, {271, 10, 20},  // close to the pitch singularity
    };
    for (const Vector3& euler : cases) {
        const Vector3 back = Quaternion::Euler(euler).EulerAngles();
        EXPECT_TRUE(Near(back, euler, 0.01f)) << "from " << euler.ToString();
    }
}

TEST(QuaternionTest, EulerAnglesAreNormalisedToOneTurn) {
    struct Case {
        Vector3 input, expected;
    };
    // A pitch of 120 comes back as 180 - 120 = 60 with yaw and roll turned by 180. In {0, 720,
    // -30} the two whole turns vanish and -30 + 360 gives 330.
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 720, -30}, {0, 0, 330}},
        // Pitch beyond 90 is expressed with pitch below 90 and flipped yaw and roll.
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.input).EulerAngles();
        EXPECT_TRUE(Near(angles, c.expected, 0.01f)) << "from " << c.input.ToString();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The upper bound is strict because wrapping can round up to it: -0.000001f + 360 is
            // exactly 360.0f in float.
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    // At pitch 90 or 270 yaw and roll turn about the same line, so only their combination is fixed
    // and {90, 30, 40} may come back with other yaw and roll. That is why just the pitch and the
    // rebuilt rotation are compared.
    const Vector3 cases[] = {{90, 30, 40}, {270, 10, 20}, {90, 0, 0}};
    for (const Vector3& euler : cases) {
        const Quaternion q = Quaternion::Euler(euler);
        const Vector3 angles = q.EulerAngles();
        // Rounding can push the sine of the pitch slightly past 1, where an unclamped asin gives
        // NaN.
        EXPECT_FALSE(std::isnan(angles.x) || std::isnan(angles.y) || std::isnan(angles.z));
        EXPECT_NEAR(angles.x, euler.x, 0.05f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 0.1f)) << "from " << euler.ToString();
    }
}

TEST(QuaternionTest, AngleAxisMatchesEuler) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0)));
    // The axis has length 2, so this holds only if AngleAxis brings the axis to unit length.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-30, {2, 0, 0}), Quaternion::Euler(-30, 0, 0)));
    // A zero axis has no direction to normalise; the identity is expected instead of NaN from a
    // division by zero.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, 0, 1}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-3f);
    EXPECT_TRUE(Near(axis, {0, 0, 1}));
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    const Vector3 p(0, 0, 1);
    EXPECT_TRUE(Near((yaw * pitch) * p, yaw * (pitch * p)));
    // Here yaw acts first and takes forward to (1, 0, 0), which lies on the pitch axis and stays.
    // In the other order the result is (0, -1, 0), so the two products differ.
    EXPECT_TRUE(Near((pitch * yaw) * p, {1, 0, 0}));
}

TEST(QuaternionTest, InverseUndoesRotation) {
    const Quaternion q = Quaternion::Euler(33, -71, 12);
    const Vector3 p(1, -2, 5);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // A non-unit quaternion still inverts exactly.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    // The squared length of scaled is 4, so its conjugate alone would give a product of (0, 0, 0,
    // 4). The inverse has to divide by that 4 to reach the identity.
    EXPECT_TRUE(SameRotation(scaled * Quaternion::Inverse(scaled), Quaternion::Identity()));
}

TEST(QuaternionTest, LookRotation) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},           {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 0}, {0, 1, 0}},
        {{0.3f, -0.2f, 0.9f}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized())) << c.forward.ToString();
        const Vector3 up = q * Vector3::Up();
        // The hint need not be perpendicular to forward, as with {1, 1, 0} and {0, 1, 0}, so the
        // resulting up is the hint straightened against forward and not the hint itself.
        EXPECT_NEAR(Vector3::Dot(up, c.forward), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << "up must lean towards the hint";
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0)));
    // Forward stays put and up has to point right. A roll of 90 takes right to up, so the turn
    // from up to right is -90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 0, 1}, {1, 0, 0}), Quaternion::Euler(0, 0, -90)));
}

TEST(QuaternionTest, LookRotationDegenerateInputsStayFinite) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Looking straight up or down is parallel to an upright hint, so their cross product is zero
    // and gives no right axis. The roll is then free, and only the forward direction is checked.
    for (const Vector3 forward : {Vector3::Up(), Vector3::Down()}) {
        const Quaternion q = Quaternion::LookRotation(forward);
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w));
        EXPECT_TRUE(Near(q * Vector3::Forward(), forward)) << forward.ToString();
    }
}

TEST(QuaternionTest, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions, as in {0, 0, 1} to {0, 0, -1}, have a zero cross product and need some
    // perpendicular axis for the half turn. {0, 5, 0} to {0, 1, 0} also has a zero cross product
    // but needs no turn.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},     {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-3, 0, 0}},
        {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 5, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << c.from.ToString() << " -> " << c.to.ToString();
    }
}

TEST(QuaternionTest, SlerpEndpointsAndMidpoint) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a, 0.01f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b, 0.01f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Slerp clamps the fraction, so 3 ends at b, whereas SlerpUnclamped with 2 carries on to twice
    // the angle, 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b, 0.01f));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The sign of b must not send the blend the long way round.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // A normalised linear blend agrees with Slerp at the halfway point by symmetry; at fractions
    // such as 0.25 the two differ, so only 0.5 suits this check.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Nearly equal rotations take the linear path without dividing by a vanishing sine.
    const Quaternion c = Quaternion::Euler(0, 0.01f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, 0.005f, 0), 0.001f));
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The dot product of q and -q is -1, so its sign has to be ignored. The result must be exactly
    // 0, which leaves no room for the small angle that acos gives for a value rounded just below
    // 1.
    EXPECT_EQ(Quaternion::Angle(b, Quaternion(-b.x, -b.y, -b.z, -b.w)), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200.0f), b, 0.01f));
    // No angle is left here, so a fraction of step over remaining angle would divide by zero.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(b, b, 5.0f), b, 0.0f));
}

TEST(QuaternionTest, EqualityIsTolerantButSigned) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, Vector3::Up()));
    // One degree changes y and w by about 0.006 each, so the tolerance of == has to stay below
    // that.
    EXPECT_NE(Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 91, 0));
    // These two describe the same rotation. Code that asks whether rotations match should not rely
    // on ==.
    EXPECT_NE(Quaternion::Identity(), Quaternion(0, 0, 0, -1));
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

TEST(QuaternionTest, TextForm) {
    EXPECT_EQ(Quaternion::Identity().ToString(), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(Quaternion(0.5f, -0.5f, 0.5f, -0.5f).ToString(), "(0.5, -0.5, 0.5, -0.5)");
}

}  // namespace
}  // namespace Engine
