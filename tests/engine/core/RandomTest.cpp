/*
 * Checks the seeded random generator: its sequences, its saved states, the bounds of its ranges
 * and the spread of its points. The generator is deterministic and a default one behaves like seed
 * 0, so even the statistical tests give the same outcome on each run. GetState and SetState copy
 * and restore the position in the sequence, which the tests use to replay chosen draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace Engine {
namespace {

// The generator is taken by reference and moves on by count draws. Some tests call this just for
// that effect and ignore the values.
std::vector<std::uint32_t> Draw(Random& random, int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.NextUInt());
    }
    return values;
}

TEST(RandomSeedTest, SameSeedGivesSameSequence) {
    Random a;
    Random b;
    a.InitState(501);
    b.InitState(501);
    EXPECT_EQ(Draw(a, 50), Draw(b, 50));
}

// Every compiler must draw the coordinates in one order, or a seeded run plays differently
// natively and in the browser: z, then y, then x.
TEST(RandomSeedTest, PointsTakeTheirCoordinatesFromTheDrawsInAFixedOrder) {
    for (int seed : {1, 7, 42}) {
        Random expected, random;
        expected.InitState(seed);
        random.InitState(seed);
        Vector3 sphere;
        // Replays the rejection loop by hand: a point outside the unit ball is thrown away and
        // three new draws are taken. The number of draws varies, so the circle below matches only
        // if InsideUnitSphere consumed exactly as many as this loop.
        do {
            sphere.z = expected.Range(-1.0f, 1.0f);
            sphere.y = expected.Range(-1.0f, 1.0f);
            sphere.x = expected.Range(-1.0f, 1.0f);
        } while (sphere.SqrMagnitude() > 1.0f);
        const Vector3 drawn = random.InsideUnitSphere();
        // The comparison is exact on purpose, since a tolerance would hide a difference in the
        // arithmetic.
        EXPECT_EQ(drawn.x, sphere.x);
        EXPECT_EQ(drawn.y, sphere.y);
        EXPECT_EQ(drawn.z, sphere.z);
        Vector2 circle;
        do {
            circle.y = expected.Range(-1.0f, 1.0f);
            circle.x = expected.Range(-1.0f, 1.0f);
        } while (circle.x * circle.x + circle.y * circle.y > 1.0f);
        const Vector2 flat = random.InsideUnitCircle();
        EXPECT_EQ(flat.x, circle.x);
        EXPECT_EQ(flat.y, circle.y);
    }
}

TEST(RandomSeedTest, DefaultConstructionMatchesSeedZero) {
    Random fresh;
    Random seeded;
    // Seeding with 123 first shows that InitState replaces the state completely and does not mix
    // the new seed into the old one.
    seeded.InitState(123);
    seeded.InitState(0);
    EXPECT_EQ(Draw(fresh, 10), Draw(seeded, 10));
}

TEST(RandomSeedTest, NeighbouringSeedsGiveDifferentSequences) {
    Random a;
    Random b;
    a.InitState(1);
    b.InitState(2);
    EXPECT_NE(Draw(a, 10), Draw(b, 10));
}

class RandomSeedValueTest : public ::testing::TestWithParam<int> {};

// Seeds at the edges of int must still give a generator that moves (never the all-zero state).
TEST_P(RandomSeedValueTest, SeedGivesALiveGenerator) {
    Random random;
    random.InitState(GetParam());
    EXPECT_NE(random.GetState(), Random::State{});
    const std::vector<std::uint32_t> values = Draw(random, 20);
    int distinct = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        // Counts neighbours that differ. The 20 values make 19 pairs, so a result above 15 allows
        // three repeats at most.
        distinct += values[i] != values[i - 1] ? 1 : 0;
    }
    EXPECT_GT(distinct, 15);
}

INSTANTIATE_TEST_SUITE_P(EdgeSeeds, RandomSeedValueTest, ::testing::Values(0, 1, -1, INT_MIN, INT_MAX));

TEST(RandomStateTest, SetStateResumesTheExactSequence) {
    Random random;
    random.InitState(7);
    Draw(random, 5);
    const Random::State saved = random.GetState();
    const std::vector<std::uint32_t> expected = Draw(random, 20);

    // Moves the generator away from the saved position, so the match below can only come from
    // SetState going back.
    Draw(random, 3);
    random.SetState(saved);
    EXPECT_EQ(Draw(random, 20), expected);
}

// The reproducible-choice pattern: a private sequence swapped in must leave the shared one intact.
TEST(RandomStateTest, SwappingAPrivateStateLeavesTheSharedSequenceUntouched) {
    Random reference;
    Random shared;
    reference.InitState(42);
    shared.InitState(42);
    Draw(reference, 3);
    Draw(shared, 3);

    // The shared position is kept before InitState overwrites it and put back afterwards, so
    // creating the private sequence costs the shared one no draws.
    const Random::State sharedState = shared.GetState();
    shared.InitState(501);
    const Random::State privateState = shared.GetState();
    shared.SetState(sharedState);

    shared.SetState(privateState);
    // These draws advance only the state that was swapped in. privateState itself is a constant
    // copy, so swapping it in again would repeat the same values.
    Draw(shared, 10);
    shared.SetState(sharedState);

    EXPECT_EQ(Draw(shared, 10), Draw(reference, 10));
}

TEST(RandomStateTest, AllZeroStateIsRejected) {
    Random random;
    const Random::State before = random.GetState();
    EXPECT_THROW(random.SetState(Random::State{}), std::invalid_argument);
    // A refused state must leave the generator where it was, so a caller can catch the exception
    // and go on.
    EXPECT_EQ(random.GetState(), before);
}

// Min and Max are the arguments of Range, with Max excluded; Lowest and Highest are the smallest
// and largest results expected, both included. Range(3, 0) can give 3, 2 or 1, hence {3, 0, 1, 3}.
struct IntRangeCase {
    int Min;
    int Max;
    int Lowest;
    int Highest;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntRangeCase. Failures then show the range instead of raw bytes.
void PrintTo(const IntRangeCase& c, std::ostream* os) { *os << "Range(" << c.Min << ", " << c.Max << ")"; }

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, StaysInsideAndExcludesMax) {
    const IntRangeCase& c = GetParam();
    Random random;
    bool sawLowest = false;
    bool sawHighest = false;
    // The widest case has three possible values, so missing one of them in 2000 fair draws has a
    // chance of (2/3)^2000, which is practically nil.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(c.Min, c.Max);
        ASSERT_GE(v, c.Lowest);
        ASSERT_LE(v, c.Highest);
        sawLowest = sawLowest || v == c.Lowest;
        sawHighest = sawHighest || v == c.Highest;
    }
    EXPECT_TRUE(sawLowest);
    EXPECT_TRUE(sawHighest);
}

// The case {4, 4, 4, 4} fixes what an empty range does: it returns min even though max, the same
// number, is otherwise excluded.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 3, 0, 2}, IntRangeCase{-5, -2, -5, -3},
                                           IntRangeCase{4, 4, 4, 4}, IntRangeCase{0, 1, 0, 0},
                                           // Mirrored: min still included, max still excluded.
                                           IntRangeCase{3, 0, 1, 3}, IntRangeCase{-2, -5, -4, -2}));

TEST(RandomIntRangeWideTest, FullIntSpanDoesNotOverflow) {
    Random random;
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The span INT_MAX - INT_MIN is 2^32 - 1, which overflows int; it has to be computed in an
        // unsigned or wider type.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomIntRangeWideTest, DrawsAreRoughlyUniform) {
    Random random;
    std::array<int, 4> counts{};
    for (int i = 0; i < 10000; ++i) {
        // at() throws for an index outside 0 to 3, so a stray draw fails the test instead of
        // writing past the array.
        ++counts.at(static_cast<std::size_t>(random.Range(0, 4)));
    }
    // Expected 2500 each with a standard deviation near 43; the bound is over ten deviations wide.
    for (int count : counts) {
        EXPECT_GT(count, 2000);
        EXPECT_LT(count, 3000);
    }
}

TEST(RandomFloatTest, RangeStaysInsideInEitherOrder) {
    Random random;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float w = random.Range(5.0f, -3.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, 5.0f);
    }
}

// Both ends must be reachable: search the deterministic sequence for the draws that give 0 and 1,
// then replay those draws through Range to see the bounds come out exactly.
TEST(RandomFloatTest, ValueAndRangeIncludeBothEnds) {
    Random random;
    bool foundZero = false;
    bool foundOne = false;
    Random::State beforeZero;
    Random::State beforeOne;
    // The limit ends the search if one of the ends cannot be reached; the assertions after the
    // loop then fail instead of the test running on.
    for (int i = 0; i < 200'000'000 && !(foundZero && foundOne); ++i) {
        // Kept before the draw, because restoring it has to make the next draw the one that gave
        // this value.
        const Random::State before = random.GetState();
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (v == 0.0f && !foundZero) {
            foundZero = true;
            beforeZero = before;
        }
        if (v == 1.0f && !foundOne) {
            foundOne = true;
            beforeOne = before;
        }
    }
    ASSERT_TRUE(foundZero);
    ASSERT_TRUE(foundOne);

    random.SetState(beforeZero);
    EXPECT_EQ(random.Range(2.5f, 7.25f), 2.5f);
    random.SetState(beforeOne);
    EXPECT_EQ(random.Range(2.5f, 7.25f), 7.25f);
    random.SetState(beforeOne);
    // Computing -0.3f + 1 * (0.1f - -0.3f) in float can miss 0.1f by a rounding step, so these
    // bounds test that the end comes out exactly.
    EXPECT_EQ(random.Range(-0.3f, 0.1f), 0.1f);
}

TEST(RandomGeometryTest, PointsLieWhereTheirNamesSay) {
    Random random;
    Vector3 sphereSum;
    Vector3 surfaceSum;
    float circleSumX = 0.0f;
    float circleSumY = 0.0f;
    constexpr int COUNT = 4000;
    for (int i = 0; i < COUNT; ++i) {
        const Vector3 inside = random.InsideUnitSphere();
        ASSERT_LE(inside.SqrMagnitude(), 1.0f);
        const Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(std::sqrt(on.SqrMagnitude()), 1.0f, 1e-5f);
        const Vector2 disc = random.InsideUnitCircle();
        ASSERT_LE(disc.x * disc.x + disc.y * disc.y, 1.0f);
        sphereSum = Vector3(sphereSum.x + inside.x, sphereSum.y + inside.y, sphereSum.z + inside.z);
        surfaceSum = Vector3(surfaceSum.x + on.x, surfaceSum.y + on.y, surfaceSum.z + on.z);
        circleSumX += disc.x;
        circleSumY += disc.y;
    }
    // Uniform points centre on the origin; a generator stuck on one side would not.
    for (float mean : {sphereSum.x / COUNT, sphereSum.y / COUNT, sphereSum.z / COUNT, surfaceSum.x / COUNT,
                       surfaceSum.y / COUNT, surfaceSum.z / COUNT, circleSumX / COUNT, circleSumY / COUNT}) {
        // A coordinate's deviation is at most about 0.58, on the sphere's surface, which gives the
        // mean of 4000 points a deviation near 0.009. The limit of 0.1 is more than ten times
        // that.
        EXPECT_LT(std::fabs(mean), 0.1f);
    }
}

}  // namespace
}  // namespace Engine
