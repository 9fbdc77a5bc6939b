/*
 * Checks two vector helpers against tables of cases: one turns an angle in degrees into a
 * direction on the ground plane, the other measures how far two vectors point the same way,
 * whatever their lengths. Each table feeds one parameterised test, which compares with a small
 * tolerance because the expected values are rounded.
 */
#include "game/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Varidezeroz::Assistance::MathUtil;

struct DirectionCase {
    float Angle;
    float LocalRotation;
    Vector3 Expected;
};

std::ostream& operator<<(std::ostream& os, const DirectionCase& c) {
    return os << c.Angle << " + " << c.LocalRotation << " degrees";
}

class DirectionFromAngleTest : public ::testing::TestWithParam<DirectionCase> {};

// The angle is counted from +z towards +x, so x is the sine and z the cosine of the sum: 30
// degrees gives (0.5, 0, 0.866). The y component is compared exactly, as it must be 0 and not
// merely small.
TEST_P(DirectionFromAngleTest, GivesAUnitDirectionInTheHorizontalPlane) {
    const Vector3 direction = MathUtil::GetDirectionFromAngle(GetParam().Angle, GetParam().LocalRotation);
    EXPECT_NEAR(direction.x, GetParam().Expected.x, 1e-5f);
    EXPECT_EQ(direction.y, 0.0f);
    EXPECT_NEAR(direction.z, GetParam().Expected.z, 1e-5f);
}

// Only the sum of the two angles matters: 90 + 0, 45 + 45 and 0 + 90 all give +x, and 400 - 40 =
// 360 comes back to +z.
INSTANTIATE_TEST_SUITE_P(Angles, DirectionFromAngleTest,
                         ::testing::Values(DirectionCase{0, 0, {0, 0, 1}}, DirectionCase{90, 0, {1, 0, 0}},
                                           DirectionCase{45, 45, {1, 0, 0}}, DirectionCase{0, 90, {1, 0, 0}},
                                           DirectionCase{180, 0, {0, 0, -1}}, DirectionCase{-90, 0, {-1, 0, 0}},
                                           DirectionCase{30, 0, {0.5f, 0, 0.8660254f}},
                                           DirectionCase{400, -40, {0, 0, 1}}));

// Expected is the dot product divided by both lengths, between -1 and 1.
struct ProjectionCase {
    const char* Name;
    Vector3 Lhs;
    Vector3 Rhs;
    float Expected;
};

std::ostream& operator<<(std::ostream& os, const ProjectionCase& c) { return os << c.Name; }

class ProjectionValueTest : public ::testing::TestWithParam<ProjectionCase> {};

// Both overloads must agree: the 2D form is checked on the cases that lie in the xy plane.
TEST_P(ProjectionValueTest, IsTheCosineOfTheAngleBetween) {
    const ProjectionCase& c = GetParam();
    EXPECT_NEAR(MathUtil::GetProjectionValue(c.Lhs, c.Rhs), c.Expected, 1e-5f);
    // Converting to Vector2 drops z, so the 2D overload can be held to the same value only when
    // both vectors have none.
    if (c.Lhs.z == 0.0f && c.Rhs.z == 0.0f) {
        EXPECT_NEAR(MathUtil::GetProjectionValue(Vector2(c.Lhs), Vector2(c.Rhs)), c.Expected, 1e-5f);
    }
}

// For (1, 2, 0) and (10, 20, 0) the dot product is 50 and the product of the lengths is also 50,
// which gives 1. A zero vector has no direction; the result must be 0, not the NaN of 0 / 0.
INSTANTIATE_TEST_SUITE_P(
    Vectors, ProjectionValueTest,
    ::testing::Values(ProjectionCase{"Perpendicular", {3, 0, 0}, {0, 5, 0}, 0.0f},
                      ProjectionCase{"PerpendicularInSpace", {1, 1, 0}, {0, 0, 7}, 0.0f},
                      ProjectionCase{"SameDirectionDifferentLengths", {1, 2, 0}, {10, 20, 0}, 1.0f},
                      ProjectionCase{"SameDirectionInSpace", {0.5f, 1, 2}, {2, 4, 8}, 1.0f},
                      ProjectionCase{"Opposite", {0, 3, 0}, {0, -0.5f, 0}, -1.0f},
                      ProjectionCase{"SixtyDegrees", {1, 0, 0}, {0.5f, 0.8660254f, 0}, 0.5f},
                      ProjectionCase{"ZeroVector", {0, 0, 0}, {1, 2, 0}, 0.0f}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
