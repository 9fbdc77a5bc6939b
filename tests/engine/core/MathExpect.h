/*
 * Gives the math tests assertions that accept small float errors and print the compared values on
 * failure. Both helpers return an AssertionResult, so they are meant to be wrapped in EXPECT_TRUE
 * or ASSERT_TRUE.
 */
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace Engine::Testing {

// Component-wise closeness that prints both vectors on failure.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // A NaN component makes its comparison false, so it ends in the failure branch and never
    // counts as near.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    char text[128];
    // %g prints a float in at most 12 characters, so three of them with the punctuation fit
    // easily.
    std::snprintf(text, sizeof text, "(%g, %g, %g)", double{actual.x}, double{actual.y}, double{actual.z});
    return ::testing::AssertionFailure() << text << " is not within " << tolerance << " of " << expected.ToString();
}

// Same rotation, regardless of the quaternion's sign.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float toleranceDeg = 0.05f) {
    // q and -q describe the same rotation, so comparing components would reject equal rotations;
    // the angle between them does not.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDeg) return ::testing::AssertionSuccess();
    char text[256];
    std::snprintf(text, sizeof text, "(%g, %g, %g, %g) is %g degrees away from (%g, %g, %g, %g)", double{actual.x},
                  double{actual.y}, double{actual.z}, double{actual.w}, double{angle}, double{expected.x},
                  double{expected.y}, double{expected.z}, double{expected.w});
    return ::testing::AssertionFailure() << text;
}

}  // namespace Engine::Testing
