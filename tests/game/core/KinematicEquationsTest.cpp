/*
 * Checks the launch calculation for a thrown body: CalculateLaunchData turns an origin, a
 * destination, an apex height and gravity into a start velocity and a flight time, and DrawPath
 * and GetPositionAtTime turn those back into positions. The first tests use numbers that can be
 * worked out by hand; the parameterised ones follow whole flights in several directions. The rest
 * cover an unreachable destination and the text form of the result. SamplePath and Near are the
 * shared helpers.
 */
#include "game/core/KinematicEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Varidezeroz::Assistance::KinematicEquations;
using LaunchData = KinematicEquations::LaunchData;
using PathSegment = KinematicEquations::PathSegment;

// Negative because y points up. With an apex height of 5 it gives round numbers: sqrt(2 * 5 / 40)
// = 0.5 seconds of rise.
constexpr float GRAVITY = -40.0f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // Each axis is compared by itself. A NaN component makes its comparison false and so ends in
    // the failure below.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.x << ", " << actual.y << ", " << actual.z << " is not near "
                                         << expected.ToString();
}

// DrawPath hands its segments to a callback; this gathers them in the order they arrive.
std::vector<PathSegment> SamplePath(const LaunchData& data, Vector3 origin, float gravity, int resolution) {
    std::vector<PathSegment> segments;
    KinematicEquations::DrawPath(data, origin, gravity, resolution,
                                 [&](const PathSegment& segment) { segments.push_back(segment); });
    return segments;
}

// Rising 5 units takes 0.5 s and falling the same 5 units another 0.5 s, so the flight lasts 1 s.
// The upward speed is 40 * 0.5 = 20, and the 10 units ahead in 1 s give z = 10.
TEST(KinematicEquationsTest, StraightAheadLaunchRisesAndFallsHalfASecondEach) {
    const LaunchData data = KinematicEquations::CalculateLaunchData({0, 0, 0}, {0, 0, 10}, 5.0f, GRAVITY);
    EXPECT_EQ(data.TimeToTarget, 1.0f);
    EXPECT_TRUE(Near(data.InitialVelocity, {0, 20, 10}));
    EXPECT_EQ(data.ToString(), "Initial velocity: (0.0, 20.0, 10.0) Time: 1");
}

TEST(KinematicEquationsTest, SampledPathPeaksAtTheApexAndEndsAtTheDestination) {
    const LaunchData data = KinematicEquations::CalculateLaunchData({0, 0, 0}, {0, 0, 10}, 5.0f, GRAVITY);
    // A resolution of 2 cuts the one second into two halves, so the first segment ends at the
    // apex: 20 * 0.5 - 40 * 0.5 * 0.5 / 2 = 5 up and 5 ahead.
    const std::vector<PathSegment> segments = SamplePath(data, {0, 0, 0}, GRAVITY, 2);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].From, Vector3(0, 0, 0));
    EXPECT_TRUE(Near(segments[0].To, {0, 5, 5}));
    EXPECT_EQ(segments[1].From, segments[0].To);
    EXPECT_TRUE(Near(segments[1].To, {0, 0, 10}));
    EXPECT_TRUE(Near(KinematicEquations::GetPositionAtTime(data, {0, 0, 0}, GRAVITY, 0.5f), {0, 5, 5}));
}

// With a resolution of 0 the callback must not be called at all.
TEST(KinematicEquationsTest, PathWithoutSamplesDrawsNothing) {
    const LaunchData data = KinematicEquations::CalculateLaunchData({0, 0, 0}, {0, 0, 10}, 5.0f, GRAVITY);
    EXPECT_TRUE(SamplePath(data, {0, 0, 0}, GRAVITY, 0).empty());
}

// Height is measured from the origin, not from the ground. It may not be less than the
// destination's rise over the origin, or the result is NaN: "Uphill" climbs 1.8 under an apex of
// 2.
struct LaunchCase {
    const char* Name;
    Vector3 Origin;
    Vector3 Destination;
    float Height;
};

// Googletest prints a failing parameter with this operator.
std::ostream& operator<<(std::ostream& os, const LaunchCase& c) { return os << c.Name; }

class LaunchTest : public ::testing::TestWithParam<LaunchCase> {};

// Whatever the direction and height difference, the flight must reach the apex height and land
// on the destination; a sign or axis slip in the calculation breaks one of the two.
TEST_P(LaunchTest, FlightReachesApexAndLandsOnTheDestination) {
    const LaunchCase& c = GetParam();
    const LaunchData data = KinematicEquations::CalculateLaunchData(c.Origin, c.Destination, c.Height, GRAVITY);
    const std::vector<PathSegment> segments = SamplePath(data, c.Origin, GRAVITY, 30);
    // An ASSERT, because front and back below need a path that is not empty.
    ASSERT_EQ(segments.size(), 30u);
    EXPECT_EQ(segments.front().From, c.Origin);
    // Exact equality: a segment starts at the very point where the one before it ended, so the
    // path has no gaps.
    for (std::size_t i = 1; i < segments.size(); ++i) ASSERT_EQ(segments[i].From, segments[i - 1].To);
    EXPECT_TRUE(Near(segments.back().To, c.Destination, 1e-3f));

    // Solves height = -gravity * t * t / 2 for t, independently of the tested code; the apex is
    // the point reached at that time.
    const float riseTime = std::sqrt(-2.0f * c.Height / GRAVITY);
    const Vector3 apex = KinematicEquations::GetPositionAtTime(data, c.Origin, GRAVITY, riseTime);
    EXPECT_NEAR(apex.y, c.Origin.y + c.Height, 1e-3f);
    // The speed needed to climb to the height: sqrt(2 * 40 * 5) = 20 for "Forward".
    EXPECT_NEAR(data.InitialVelocity.y, std::sqrt(-2.0f * GRAVITY * c.Height), 1e-3f);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Launches, LaunchTest,
                         ::testing::Values(LaunchCase{"Forward", {0, 0, 0}, {0, 0, 10}, 5.0f},
                                           LaunchCase{"Diagonal", {1, 2, 3}, {5, 2, -1}, 1.5f},
                                           LaunchCase{"Downhill", {0, 4, 0}, {-6, 0, 8}, 2.0f},
                                           LaunchCase{"Uphill", {0, 0, 0}, {3, 1.8f, 12}, 2.0f},
                                           LaunchCase{"Bot", {2, 0.5f, 0}, {2, 1.5f, 20}, 1.2f}),
                         [](const auto& test) { return std::string(test.param.Name); });

// The target is 6 up but the apex only 5, so the fall time is the square root of a negative
// number, which is NaN rather than an exception. It must reach the time and all three velocity
// components, so a caller can detect the case with isnan.
TEST(KinematicEquationsTest, DestinationAboveTheApexGivesNaNInsteadOfThrowing) {
    LaunchData data;
    EXPECT_NO_THROW(data = KinematicEquations::CalculateLaunchData({0, 0, 0}, {0, 6, 10}, 5.0f, GRAVITY));
    EXPECT_TRUE(std::isnan(data.TimeToTarget));
    EXPECT_TRUE(std::isnan(data.InitialVelocity.x));
    EXPECT_TRUE(std::isnan(data.InitialVelocity.y));
    EXPECT_TRUE(std::isnan(data.InitialVelocity.z));
}

struct TimeTextCase {
    float Time;
    const char* Text;
};

class LaunchDataTextTest : public ::testing::TestWithParam<TimeTextCase> {};

// The time prints in the shortest form that reads back as the same float.
TEST_P(LaunchDataTextTest, TimeUsesTheShortestRoundTripText) {
    const LaunchData data({0.0f, 0.0f, 2.0f}, GetParam().Time);
    EXPECT_EQ(data.ToString(), std::string("Initial velocity: (0.0, 0.0, 2.0) Time: ") + GetParam().Text);
}

// One third needs eight digits, because 0.3333333 would read back as a different float. Whole
// numbers print without a decimal point, and the values that are not finite have fixed words.
INSTANTIATE_TEST_SUITE_P(Numbers, LaunchDataTextTest,
                         ::testing::Values(TimeTextCase{1.0f, "1"}, TimeTextCase{0.5f, "0.5"},
                                           TimeTextCase{0.1f, "0.1"}, TimeTextCase{0.0f, "0"},
                                           TimeTextCase{-2.75f, "-2.75"}, TimeTextCase{1.0f / 3.0f, "0.33333334"},
                                           TimeTextCase{123456.0f, "123456"},
                                           TimeTextCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                                           TimeTextCase{std::numeric_limits<float>::infinity(), "Infinity"}));

}  // namespace
