/*
 * Checks how a curve is sampled: between keys, at a step, beyond its ends and without keys.
 */
#include "engine/render/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using Engine::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesStraightBetweenKeysInTimeOrderAndLevelOutside) {
    // The keys come unsorted, and two share time 0.5. The span before the step aims at the earlier
    // one, so 0.25 gives 1. The span after it starts from the later one, so 0.75 gives (3 + 4) / 2
    // = 3.5.
    const AnimationCurve curve({{1.0f, 4.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}, {0.5f, 3.0f}});
    struct Case {
        float time;
        float value;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 1}, Case{0.75f, 3.5f}, Case{1, 4}, Case{9, 4}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f) << "at a step, the later key";
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear01().Evaluate(0.3f), 0.3f);
}

}  // namespace
