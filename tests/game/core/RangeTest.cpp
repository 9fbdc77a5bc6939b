/*
 * Checks the random ranges for floats, integers and vectors: the limits of what they draw, which
 * generator they use, and whether their bounds survive cloning. The repeatable tests seed the
 * world's generator, draw through a range, seed it again with the same number and make the same
 * draws by hand. Both sequences must match exactly, so the order and number of draws are part of
 * what is fixed here. The last test clones a component that holds one range of each kind.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/RangeFloat.h"
#include "game/core/RangeInt.h"
#include "game/core/RangeVector2.h"
#include "game/core/RangeVector3.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Varidezeroz::Assistance::RangeFloat;
using Varidezeroz::Assistance::RangeInt;
using Varidezeroz::Assistance::RangeVector2;
using Varidezeroz::Assistance::RangeVector3;

// With evenly spread draws, 2000 make it practically impossible to miss one of three integers or
// the outer part of an interval.
constexpr int DRAWS = 2000;

class RangeTest : public ::testing::Test {
protected:
    Engine::Random& Shared() { return test.World().Random(); }
    Testing::TestWorld test;
};

TEST_F(RangeTest, RangeIntYieldsEveryValueFromMinButNeverMax) {
    const RangeInt range(0, 3);
    std::set<int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        const int value = range.GetRandom();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(RangeTest, RangeIntWithEqualBoundsYieldsThatValue) {
    // The interval from 4 up to but not including 4 is empty; the bound itself is expected in that
    // case, not an error.
    const RangeInt range(4, 4);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(range.GetRandom(), 4);
}

TEST_F(RangeTest, RangeFloatStaysBetweenItsEnds) {
    const RangeFloat range(-2.0f, 5.0f);
    // Each extreme starts at the opposite end of the range, so draws inside the range can move it.
    float lowest = 5.0f;
    float highest = -2.0f;
    for (int i = 0; i < DRAWS; ++i) {
        const float value = range.GetRandom();
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 5.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Spread over the interval, not stuck at one end.
    EXPECT_LT(lowest, -1.5f);
    // The margin is 0.5 out of a width of 7, so about 140 of 2000 evenly spread draws should fall
    // into it at each end.
    EXPECT_GT(highest, 4.5f);
}

// Reseeding the world's generator must replay the range, so ranges draw from it and nothing else.
TEST_F(RangeTest, ScalarRangesDrawFromTheWorldsSharedGenerator) {
    Shared().InitState(77);
    // The float is drawn before the integer, and the replay has to keep that order because each
    // draw moves the generator on.
    const float fromFloat = RangeFloat(1.0f, 2.0f).GetRandom();
    const int fromInt = RangeInt(10, 1000).GetRandom();
    Shared().InitState(77);
    EXPECT_EQ(fromFloat, Shared().Range(1.0f, 2.0f));
    EXPECT_EQ(fromInt, Shared().Range(10, 1000));
}

TEST_F(RangeTest, VectorComponentsAreDrawnOnTheirOwnInOrder) {
    // The intervals of the components do not overlap within a vector, so swapped axes would give
    // values far from the expected ones. The 3D range uses the first three draws after seeding and
    // the 2D range the next two.
    RangeVector3 range3;
    range3.Min = {0.0f, 10.0f, 100.0f};
    range3.Max = {1.0f, 20.0f, 200.0f};
    RangeVector2 range2;
    range2.Min = {-5.0f, 50.0f};
    range2.Max = {-4.0f, 60.0f};

    Shared().InitState(9);
    const Vector3 drawn3 = range3.GetRandom();
    const Vector2 drawn2 = range2.GetRandom();

    Shared().InitState(9);
    const float x = Shared().Range(0.0f, 1.0f);
    const float y = Shared().Range(10.0f, 20.0f);
    const float z = Shared().Range(100.0f, 200.0f);
    EXPECT_EQ(drawn3, Vector3(x, y, z));
    const float x2 = Shared().Range(-5.0f, -4.0f);
    const float y2 = Shared().Range(50.0f, 60.0f);
    EXPECT_EQ(drawn2, Vector2(x2, y2));
}

TEST_F(RangeTest, PointOnLineUsesOneDrawAlongTheDiagonal) {
    RangeVector3 range;
    range.Min = {1.0f, 1.0f, 1.0f};
    range.Max = {3.0f, 5.0f, 7.0f};
    Shared().InitState(3);
    const Vector3 point = range.GetRandomPointOnLine();
    Shared().InitState(3);
    const float u = Shared().Value();
    // One random number serves all three axes: u = 0.5 gives (2, 3, 4). A separate draw per axis
    // would scatter the points through the whole box.
    EXPECT_EQ(point, range.Min + (range.Max - range.Min) * u);

    for (int i = 0; i < 200; ++i) {
        const Vector3 p = range.GetRandomPointOnLine();
        // Recovers the fraction from x, whose bounds are 2 apart, and predicts y and z from it.
        // The tolerance covers the rounding of this detour.
        const float t = (p.x - 1.0f) / 2.0f;
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        ASSERT_NEAR(p.y, 1.0f + 4.0f * t, 1e-4f);
        ASSERT_NEAR(p.z, 1.0f + 6.0f * t, 1e-4f);
    }
}

TEST_F(RangeTest, Vector2PointOnLineStaysOnTheSegment) {
    RangeVector2 range;
    range.Min = {0.0f, 10.0f};
    // Max.y is smaller than Min.y, so y has to run downwards along the line: at t = 0.25 the point
    // is (1, 8).
    range.Max = {4.0f, 2.0f};
    for (int i = 0; i < 200; ++i) {
        const Vector2 p = range.GetRandomPointOnLine();
        const float t = p.x / 4.0f;
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        ASSERT_NEAR(p.y, 10.0f - 8.0f * t, 1e-4f);
    }
}

struct ClampCase {
    float Value;
    float Expected;
};

class RangeFloatClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(RangeFloatClampTest, LimitsToMinAndMax) {
    EXPECT_EQ(RangeFloat(0.0f, 1.0f).Clamp(GetParam().Value), GetParam().Expected);
}

// Both bounds are inclusive: 1 and 0 come back unchanged, while 5 is cut to 1 and -2 is raised to
// 0.
INSTANTIATE_TEST_SUITE_P(Values, RangeFloatClampTest,
                         ::testing::Values(ClampCase{5.0f, 1.0f}, ClampCase{-2.0f, 0.0f}, ClampCase{0.25f, 0.25f},
                                           ClampCase{1.0f, 1.0f}, ClampCase{0.0f, 0.0f}));

// Test component with one field of each range type. Cloning copies what Reflect visits, so a range
// added here also needs its own Field call.
class RangeHolder : public Engine::Behaviour {
public:
    RangeFloat Radius;
    RangeInt Count;
    RangeVector2 Offset2;
    RangeVector3 Offset3;

    void Reflect(Engine::FieldVisitor& visitor) override {
        visitor.Field("Radius", Radius);
        visitor.Field("Count", Count);
        visitor.Field("Offset2", Offset2);
        visitor.Field("Offset3", Offset3);
    }
};
ENGINE_REGISTER_TYPE(RangeHolder);

// Cloning goes through reflection, so a bound left out of Reflect would come back as zero.
TEST_F(RangeTest, RangesAreConfiguredFieldsWithBothBounds) {
    auto original = test.World().CreateObject("Spawner");
    auto holder = original->AddComponent<RangeHolder>();
    // Every bound is given non-zero values, so one that is lost in the copy cannot pass for a zero
    // default.
    holder->Radius = RangeFloat(0.5f, 2.5f);
    holder->Count = RangeInt(3, 9);
    holder->Offset2.Min = {1.0f, 2.0f};
    holder->Offset2.Max = {3.0f, 4.0f};
    holder->Offset3.Min = {-1.0f, -2.0f, -3.0f};
    holder->Offset3.Max = {1.0f, 2.0f, 3.0f};

    auto copy = Engine::ObjectCloner(test.World()).Clone(*original, nullptr);
    auto copied = copy->GetComponent<RangeHolder>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Radius.Min, 0.5f);
    EXPECT_EQ(copied->Radius.Max, 2.5f);
    EXPECT_EQ(copied->Count.Min, 3);
    EXPECT_EQ(copied->Count.Max, 9);
    EXPECT_EQ(copied->Offset2.Min, Vector2(1.0f, 2.0f));
    EXPECT_EQ(copied->Offset2.Max, Vector2(3.0f, 4.0f));
    EXPECT_EQ(copied->Offset3.Min, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(copied->Offset3.Max, Vector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
