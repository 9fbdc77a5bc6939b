#include "engine/tween/Ease.h"
#include "engine/tween/PunchShape.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;  // the curve's value half-way through
};

// In-curves are slow at the start, out-curves fast; a swapped pair shows at the half-way point.
const EaseCase EASES[] = {
    {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},      {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},    {Ease::InSine, 0.2928932f},
    {Ease::OutSine, 0.7071068f}, {Ease::InOutSine, 0.5f},  {Ease::OutBack, 1.0876975f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsExactlyAtOneAndHasItsShape) {
    for (const EaseCase& c : EASES) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(Engine::EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Engine::EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Engine::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
        // Outside 0..1 and NaN land on the ends rather than extrapolating.
        EXPECT_EQ(Engine::EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Engine::EaseValue(c.ease, 1.5f), 1.0f);
        EXPECT_EQ(Engine::EaseValue(c.ease, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, InOutCurvesAreContinuousAtTheMiddle) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine})
        EXPECT_NEAR(Engine::EaseValue(ease, 0.4999f), Engine::EaseValue(ease, 0.5001f), 1e-3f);
}

// Counts how often the punch crosses its start and how far it goes either way.
struct PunchTrace {
    int crossings = 0;
    float highest = 0;
    float lowest = 0;
};

PunchTrace Trace(const Engine::PunchShape& shape) {
    PunchTrace trace;
    float previous = 0;
    for (int i = 1; i < 1000; ++i) {
        const float value = shape.Evaluate(static_cast<float>(i) / 1000.0f);
        if ((previous > 0 && value < 0) || (previous < 0 && value > 0)) ++trace.crossings;
        if (value != 0) previous = value;
        trace.highest = std::fmax(trace.highest, value);
        trace.lowest = std::fmin(trace.lowest, value);
    }
    return trace;
}

TEST(PunchShapeTest, SwingsTheGivenNumberOfOscillationsAndEndsOnTheStart) {
    const struct {
        int vibrations;
        float elasticity;
        int crossings;
        float lowest;
    } cases[] = {
        {0, 0.4f, 0, 0.0f},          // one push out and back
        {6, 1.0f, 11, -0.9166667f},  // twelve half-swings, the first one back 11/12 as far as out
        {6, 0.0f, 0, 0.0f},          // no elasticity: only outward pushes
        {3, 0.5f, 5, -0.4166667f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vibrations);
        const Engine::PunchShape shape{c.vibrations, c.elasticity};
        EXPECT_EQ(shape.Evaluate(0.0f), 0.0f);
        EXPECT_EQ(shape.Evaluate(1.0f), 0.0f);
        const PunchTrace trace = Trace(shape);
        EXPECT_EQ(trace.crossings, c.crossings);
        EXPECT_NEAR(trace.highest, 1.0f, 1e-3f);
        EXPECT_NEAR(trace.lowest, c.lowest, 1e-3f);
    }
}

}  // namespace
