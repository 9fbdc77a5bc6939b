/*
 * Checks that OutDestroyer removes its object once the object's world height drops below -200. The
 * parameterised test puts a stone under a parent, attaches the component and runs one frame; the
 * other test moves a stone across the bound after a few frames above it. Both read the outcome
 * from the stone's handle, which turns false when the object is gone.
 */
#include "game/gameplay/OutDestroyer.h"

#include "engine/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FallCase {
    const char* Name;
    float ParentY;
    float LocalY;
    bool Removed;
};

void PrintTo(const FallCase& fall, std::ostream* out) { *out << fall.Name; }

class OutDestroyerTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(OutDestroyerTest, RemovesTheObjectWithinTheFrameOnlyBelowTheBound) {
    const FallCase& fall = GetParam();
    Testing::TestWorld test;
    auto parent = test.World().CreateObject("Level");
    parent->GetTransform().SetPosition({0, fall.ParentY, 0});
    auto stone = test.World().CreateObject("Stone", &parent->GetTransform());
    stone->GetTransform().SetLocalPosition({3, fall.LocalY, 7});
    stone->AddComponent<OutDestroyer>();

    test.Frames(1);
    EXPECT_EQ(!stone, fall.Removed);
    EXPECT_TRUE(parent) << "only the object that fell";
}

// World height is the parent's plus the local one: -150 - 60 = -210 is removed, while -250 + 100 =
// -150 stays, and so does exactly -200.
INSTANTIATE_TEST_SUITE_P(
    Bounds, OutDestroyerTest,
    ::testing::Values(FallCase{"ExactlyAtTheBoundStays", 0, -200.0f, false},
                      FallCase{"JustBelowIsRemoved", 0, -200.01f, true}, FallCase{"HighAboveStays", 0, 5.0f, false},
                      FallCase{"TheWorldHeightCountsNotTheLocalOne", -150.0f, -60.0f, true},
                      FallCase{"ALowParentDoesNotCountWhenTheObjectIsAbove", -250.0f, 100.0f, false}),
    [](const auto& test) { return test.param.Name; });

TEST(OutDestroyerFallTest, AnObjectFallingPastTheBoundGoesInTheFrameItCrossesIt) {
    Testing::TestWorld test;
    auto stone = test.World().CreateObject("Stone");
    stone->AddComponent<OutDestroyer>();
    stone->GetTransform().SetPosition({0, -199.5f, 0});
    test.Frames(3);
    ASSERT_TRUE(stone);
    stone->GetTransform().SetPosition({0, -200.5f, 0});
    test.Frames(1);
    EXPECT_FALSE(stone);
}

}  // namespace
