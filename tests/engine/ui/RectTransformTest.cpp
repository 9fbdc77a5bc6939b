/*
 * Checks how anchors, pivot, anchored position and size together give a rectangle's corner offsets
 * and its final area inside a parent. The tests add the component to an object in the fixture's
 * own world, set some of these values and compare the ones derived from them. Size and corner
 * offsets are two views of the same state, so writing one is checked by reading the other. Cloning
 * and the event for changed dimensions come last.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ObjectCloner.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

class RectTransformTest : public ::testing::Test {
protected:
    RectTransform& NewRect() { return *test.World().CreateObject("Rect")->AddComponent<RectTransform>(); }
    Testing::TestWorld test;
};

// The lower corner is the anchored position minus pivot times size, and the upper one adds the
// size. Across, 10 - 0.25 * 100 = -15 and -15 + 100 = 85; upwards, 20 - 0.75 * 40 = -10 and -10 +
// 40 = 30.
TEST_F(RectTransformTest, OffsetsFollowFromAnchoredPositionSizeAndPivot) {
    RectTransform& rect = NewRect();
    rect.SetPivot({0.25f, 0.75f});
    rect.SetAnchoredPosition({10.0f, 20.0f});
    rect.SetSizeDelta({100.0f, 40.0f});
    EXPECT_EQ(rect.OffsetMin(), Vector2(-15.0f, -10.0f));
    EXPECT_EQ(rect.OffsetMax(), Vector2(85.0f, 30.0f));
    EXPECT_EQ(rect.OffsetMax() - rect.OffsetMin(), rect.SizeDelta());
}

TEST_F(RectTransformTest, NewRectangleIsCentredOnItsParent) {
    EXPECT_EQ(NewRect().Rect({400.0f, 300.0f}), Rect(150.0f, 100.0f, 100.0f, 100.0f));
}

class RectTransformPivotTest : public ::testing::TestWithParam<Vector2> {
protected:
    RectTransform& NewRect() {
        RectTransform& rect = *test.World().CreateObject("Rect")->AddComponent<RectTransform>();
        rect.SetPivot(GetParam());
        rect.SetAnchoredPosition({7.0f, -3.0f});
        rect.SetSizeDelta({60.0f, 30.0f});
        return rect;
    }
    Testing::TestWorld test;
};

// Whatever the pivot, moving one corner leaves the other where it was.
TEST_P(RectTransformPivotTest, SettingOneOffsetMovesOnlyThatCorner) {
    RectTransform& rect = NewRect();
    const Vector2 max = rect.OffsetMax();
    // With the pivot at (1, 1) the upper corner is (7, -3), so this write gives a height of -3 - 5
    // = -8. A negative size is kept, not clamped to zero.
    rect.SetOffsetMin({-40.0f, 5.0f});
    EXPECT_EQ(rect.OffsetMin(), Vector2(-40.0f, 5.0f));
    EXPECT_EQ(rect.OffsetMax(), max);
    EXPECT_EQ(rect.SizeDelta(), max - Vector2(-40.0f, 5.0f));

    const Vector2 min = rect.OffsetMin();
    rect.SetOffsetMax({12.0f, 50.0f});
    EXPECT_EQ(rect.OffsetMax(), Vector2(12.0f, 50.0f));
    EXPECT_EQ(rect.OffsetMin(), min);
    EXPECT_EQ(rect.SizeDelta(), Vector2(52.0f, 45.0f));
}

// These pivots are multiples of a quarter, which floats hold exactly, so rounding does not disturb
// the comparisons.
INSTANTIATE_TEST_SUITE_P(Pivots, RectTransformPivotTest,
                         ::testing::Values(Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f),
                                           Vector2(0.25f, 0.75f)));

// A corner is its anchor times the parent's size, plus its offset: 0.1 * 1000 + 5 = 105 and 0.9 *
// 1000 - 7 = 893 across, 0.2 * 500 + 6 = 106 and 0.8 * 500 - 8 = 392 upwards.
TEST_F(RectTransformTest, RectSpansFromTheAnchoredCornersPlusOffsets) {
    RectTransform& rect = NewRect();
    rect.SetAnchorMin({0.1f, 0.2f});
    rect.SetAnchorMax({0.9f, 0.8f});
    rect.SetOffsetMin({5.0f, 6.0f});
    rect.SetOffsetMax({-7.0f, -8.0f});
    const Rect placed = rect.Rect({1000.0f, 500.0f});
    EXPECT_FLOAT_EQ(placed.XMin(), 105.0f);
    EXPECT_FLOAT_EQ(placed.YMin(), 106.0f);
    EXPECT_FLOAT_EQ(placed.XMax(), 893.0f);
    EXPECT_FLOAT_EQ(placed.YMax(), 392.0f);
}

TEST_F(RectTransformTest, ChangingThePivotKeepsAnchoredPositionAndSize) {
    RectTransform& rect = NewRect();
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({100.0f, 50.0f});
    rect.SetPivot({0.0f, 0.0f});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2::Zero());
    EXPECT_EQ(rect.SizeDelta(), Vector2(100.0f, 50.0f));
    // The anchors meet at the parent's centre, (100, 50), and the lower left corner now sits
    // there. A central pivot would have put that corner at (50, 25), so the area moves although
    // position and size stay.
    EXPECT_EQ(rect.Rect({200.0f, 100.0f}), Rect(100.0f, 50.0f, 100.0f, 50.0f));
}

TEST_F(RectTransformTest, CloneCopiesTheLayout) {
    auto object = test.World().CreateObject("Panel");
    auto rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.1f});
    rect->SetAnchorMax({1.0f, 0.9f});
    rect->SetPivot({0.3f, 0.6f});
    rect->SetAnchoredPosition({4.0f, -2.0f});
    rect->SetSizeDelta({-20.0f, 35.0f});
    auto copy = Engine::ObjectCloner(test.World()).Clone(*object, nullptr)->GetComponent<RectTransform>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->AnchorMin(), rect->AnchorMin());
    EXPECT_EQ(copy->AnchorMax(), rect->AnchorMax());
    EXPECT_EQ(copy->Pivot(), rect->Pivot());
    EXPECT_EQ(copy->AnchoredPosition(), rect->AnchoredPosition());
    EXPECT_EQ(copy->SizeDelta(), rect->SizeDelta());
}

TEST_F(RectTransformTest, TellsOfEveryChangeOfItsAnchorsOrSizeAndOfNothingElse) {
    RectTransform& rect = NewRect();
    int changes = 0;
    rect.OnDimensionsChanged.SubscribeLambda([&] { ++changes; });
    rect.SetAnchoredPosition({5, 5});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(rect.SizeDelta());
    EXPECT_EQ(changes, 0) << "moving, pivoting, or the same size";
    rect.SetSizeDelta({50, 50});
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    EXPECT_EQ(changes, 3);
    // Both axes change here, yet the event is raised once. The upper corner stays at (55, 55),
    // which makes the size (65, 55).
    rect.SetOffsetMin({-10, 0});
    EXPECT_EQ(changes, 4) << "a corner moved";
    EXPECT_EQ(rect.SizeDelta(), Vector2(65, 55)) << "the corner moved from (5, 5)";
    rect.SetOffsetMax(rect.OffsetMax());
    EXPECT_EQ(changes, 4);
}

}  // namespace
