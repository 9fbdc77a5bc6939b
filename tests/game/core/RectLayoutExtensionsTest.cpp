/*
 * Checks which parts of a rectangle the anchor and pivot presets may change and which they must
 * leave alone. The fixture builds a new world with one panel for each test, and its odd starting
 * pivot, position and size are the baseline for later "unchanged" checks. One table drives three
 * tests on anchors, and a second table drives the test on pivots. The last group covers the two
 * flags of Reset in fixed cases and the refusal of undefined presets.
 */
#include "game/core/RectLayoutExtensions.h"

#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using Engine::Rect;
using Engine::Vector2;
using Varidezeroz::Assistance::AnchorPreset;
using Varidezeroz::Assistance::PivotPreset;
using Varidezeroz::Assistance::RectLayoutExtensions;

// The sides differ so that a mix-up of x and y shows in the results.
const Vector2 PARENT_SIZE{800.0f, 600.0f};

// A rectangle placed off its anchors, with an off-centre pivot, so every preset changes something.
class RectLayoutTest {
public:
    // The anchors are not set here, so they keep the component's default. Later tests rely on that
    // default being (0.5, 0.5) on both corners when they check that anchors did not move.
    RectLayoutTest() {
        rect = test.World().CreateObject("Panel")->AddComponent<Engine::RectTransform>();
        rect->SetPivot({0.2f, 0.7f});
        rect->SetAnchoredPosition({13.0f, -4.0f});
        rect->SetSizeDelta({50.0f, 80.0f});
    }

    Engine::RectTransform& Panel() { return *rect; }
    // Each call creates a further object, so a test that needs the same panel twice must hold on
    // to the returned reference.
    Engine::RectTransform& AnotherPanel() {
        return *test.World().CreateObject("Other")->AddComponent<Engine::RectTransform>();
    }

private:
    // Declared before the reference so that the world is built first and destroyed last; the
    // constructor body needs it to create the panel.
    Testing::TestWorld test;
    Engine::Ref<Engine::RectTransform> rect;
};

// One row of the anchor table. Min and Max differ on an axis exactly when the preset stretches
// along it, and the placement test relies on this to tell stretched axes from fixed ones.
struct AnchorCase {
    const char* Name;
    AnchorPreset Preset;
    Vector2 Min;
    Vector2 Max;
    // The pivot that Reset must choose for this preset when its pivot flag is set.
    PivotPreset Pivot;
};

// GoogleTest prints a failing parameter through this operator, which it finds by
// argument-dependent lookup, so it has to stay in the same namespace as the struct. Without it the
// message would show the raw bytes.
std::ostream& operator<<(std::ostream& os, const AnchorCase& c) { return os << c.Name; }

// The fixture comes in as a second base, so every row of every test starts from its own untouched
// panel.
class AnchorPresetTest : public ::testing::TestWithParam<AnchorCase>, protected RectLayoutTest {};

TEST_P(AnchorPresetTest, SetAnchorAppliesOnlyTheAnchors) {
    const AnchorCase& c = GetParam();
    RectLayoutExtensions::SetAnchor(Panel(), c.Preset);
    EXPECT_EQ(Panel().AnchorMin(), c.Min);
    EXPECT_EQ(Panel().AnchorMax(), c.Max);
    // From here on the expected values are the ones the fixture's constructor set.
    EXPECT_EQ(Panel().Pivot(), Vector2(0.2f, 0.7f));
    EXPECT_EQ(Panel().AnchoredPosition(), Vector2(13.0f, -4.0f));
    EXPECT_EQ(Panel().SizeDelta(), Vector2(50.0f, 80.0f));
}

TEST_P(AnchorPresetTest, ResetPairsTheMatchingPivot) {
    const AnchorCase& c = GetParam();
    // The pairing is checked by itself first, so a wrong pair can be told apart from a Reset that
    // fails to apply it.
    EXPECT_EQ(RectLayoutExtensions::GetPairedPivot(c.Preset), c.Pivot);

    // The first flag is for the pivot, the second for position and size. With the second off, the
    // odd position and size must survive.
    RectLayoutExtensions::Reset(Panel(), c.Preset, true, false);
    // A second panel gets the expected pivot directly, which saves repeating its coordinates in
    // the anchor table. The coordinates themselves are checked by the pivot table below.
    Engine::RectTransform& expected = AnotherPanel();
    RectLayoutExtensions::SetPivot(expected, c.Pivot);
    EXPECT_EQ(Panel().AnchorMin(), c.Min);
    EXPECT_EQ(Panel().AnchorMax(), c.Max);
    EXPECT_EQ(Panel().Pivot(), expected.Pivot());
    EXPECT_EQ(Panel().AnchoredPosition(), Vector2(13.0f, -4.0f));
    EXPECT_EQ(Panel().SizeDelta(), Vector2(50.0f, 80.0f));
}

// On the anchors: stretched axes span the parent's stretch exactly, fixed axes keep the size,
// and the pivot sits on the anchor point.
TEST_P(AnchorPresetTest, ResetWithPositionPutsTheRectangleOnItsAnchors) {
    const AnchorCase& c = GetParam();
    RectLayoutExtensions::Reset(Panel(), c.Preset, true, true);
    EXPECT_EQ(Panel().AnchoredPosition(), Vector2::Zero());
    const Rect placed = Panel().Rect(PARENT_SIZE);
    const Vector2 pivot = Panel().Pivot();
    // Exact comparison is sound here because the table uses only 0, 0.5 and 1, which a float holds
    // exactly.
    const bool stretchX = c.Min.x != c.Max.x;
    const bool stretchY = c.Min.y != c.Max.y;
    // A stretched axis runs from 0 to 1 of the parent, giving 800 or 600. A fixed axis keeps the
    // 50 or 80 from the fixture.
    EXPECT_FLOAT_EQ(placed.width, stretchX ? PARENT_SIZE.x : 50.0f);
    EXPECT_FLOAT_EQ(placed.height, stretchY ? PARENT_SIZE.y : 80.0f);
    // The midpoint between the anchors, in parent units. For TopLeft it is (0, 1) scaled to (0,
    // 600); for HorizontalStretchTop it is (0.5, 1) scaled to (400, 600).
    const Vector2 anchorPoint = Vector2::Scale(Vector2::LerpUnclamped(c.Min, c.Max, 0.5f), PARENT_SIZE);
    // The pivot is a fraction of the rectangle, so it is turned into a point before comparing. For
    // TopLeft the rectangle is at (0, 520) with size 50 by 80 and pivot (0, 1), which gives (0,
    // 520 + 80) = (0, 600), the anchor point.
    const Vector2 pivotPoint = {placed.x + placed.width * pivot.x, placed.y + placed.height * pivot.y};
    EXPECT_FLOAT_EQ(pivotPoint.x, anchorPoint.x);
    EXPECT_FLOAT_EQ(pivotPoint.y, anchorPoint.y);
}

// Coordinates run from 0 at the left and bottom to 1 at the right and top. A stretched axis is
// paired with a centred pivot, so HorizontalStretchTop goes with TopCenter. The lambda turns Name
// into part of the test name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Presets, AnchorPresetTest,
    ::testing::Values(
        AnchorCase{"TopLeft", AnchorPreset::TopLeft, {0, 1}, {0, 1}, PivotPreset::TopLeft},
        AnchorCase{"TopCenter", AnchorPreset::TopCenter, {0.5f, 1}, {0.5f, 1}, PivotPreset::TopCenter},
        AnchorCase{"TopRight", AnchorPreset::TopRight, {1, 1}, {1, 1}, PivotPreset::TopRight},
        AnchorCase{"MiddleLeft", AnchorPreset::MiddleLeft, {0, 0.5f}, {0, 0.5f}, PivotPreset::MiddleLeft},
        AnchorCase{"MiddleCenter", AnchorPreset::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, PivotPreset::MiddleCenter},
        AnchorCase{"MiddleRight", AnchorPreset::MiddleRight, {1, 0.5f}, {1, 0.5f}, PivotPreset::MiddleRight},
        AnchorCase{"BottomLeft", AnchorPreset::BottomLeft, {0, 0}, {0, 0}, PivotPreset::BottomLeft},
        AnchorCase{"BottomCenter", AnchorPreset::BottomCenter, {0.5f, 0}, {0.5f, 0}, PivotPreset::BottomCenter},
        AnchorCase{"BottomRight", AnchorPreset::BottomRight, {1, 0}, {1, 0}, PivotPreset::BottomRight},
        AnchorCase{"HorizontalStretchTop", AnchorPreset::HorizontalStretchTop, {0, 1}, {1, 1}, PivotPreset::TopCenter},
        AnchorCase{"HorizontalStretchMiddle",
                   AnchorPreset::HorizontalStretchMiddle,
                   {0, 0.5f},
                   {1, 0.5f},
                   PivotPreset::MiddleCenter},
        AnchorCase{"HorizontalStretchBottom",
                   AnchorPreset::HorizontalStretchBottom,
                   {0, 0},
                   {1, 0},
                   PivotPreset::BottomCenter},
        AnchorCase{"VerticalStretchLeft", AnchorPreset::VerticalStretchLeft, {0, 0}, {0, 1}, PivotPreset::MiddleLeft},
        AnchorCase{"VerticalStretchCenter",
                   AnchorPreset::VerticalStretchCenter,
                   {0.5f, 0},
                   {0.5f, 1},
                   PivotPreset::MiddleCenter},
        AnchorCase{"VerticalStretchRight",
                   AnchorPreset::VerticalStretchRight,
                   {1, 0},
                   {1, 1},
                   PivotPreset::MiddleRight},
        AnchorCase{"FullRectStretch", AnchorPreset::FullRectStretch, {0, 0}, {1, 1}, PivotPreset::MiddleCenter}),
    [](const auto& test) { return std::string(test.param.Name); });

// One row of the pivot table: a preset and the exact fractions it must set.
struct PivotCase {
    const char* Name;
    PivotPreset Preset;
    Vector2 Pivot;
};

std::ostream& operator<<(std::ostream& os, const PivotCase& c) { return os << c.Name; }

class PivotPresetTest : public ::testing::TestWithParam<PivotCase>, protected RectLayoutTest {};

// The anchors are read as well, to show that setting a pivot leaves them at their default.
TEST_P(PivotPresetTest, SetPivotAppliesThePivot) {
    RectLayoutExtensions::SetPivot(Panel(), GetParam().Preset);
    EXPECT_EQ(Panel().Pivot(), GetParam().Pivot);
    EXPECT_EQ(Panel().AnchorMin(), Vector2(0.5f, 0.5f));
}

// x goes 0, 0.5, 1 from left to right and y goes 0, 0.5, 1 from bottom to top, the same directions
// as in the anchor table.
INSTANTIATE_TEST_SUITE_P(Presets, PivotPresetTest,
                         ::testing::Values(PivotCase{"TopLeft", PivotPreset::TopLeft, {0, 1}},
                                           PivotCase{"TopCenter", PivotPreset::TopCenter, {0.5f, 1}},
                                           PivotCase{"TopRight", PivotPreset::TopRight, {1, 1}},
                                           PivotCase{"MiddleLeft", PivotPreset::MiddleLeft, {0, 0.5f}},
                                           PivotCase{"MiddleCenter", PivotPreset::MiddleCenter, {0.5f, 0.5f}},
                                           PivotCase{"MiddleRight", PivotPreset::MiddleRight, {1, 0.5f}},
                                           PivotCase{"BottomLeft", PivotPreset::BottomLeft, {0, 0}},
                                           PivotCase{"BottomCenter", PivotPreset::BottomCenter, {0.5f, 0}},
                                           PivotCase{"BottomRight", PivotPreset::BottomRight, {1, 0}}),
                         [](const auto& test) { return std::string(test.param.Name); });

class RectLayoutResetTest : public ::testing::Test, protected RectLayoutTest {};

TEST_F(RectLayoutResetTest, FullStretchWithBothFlagsFillsTheParent) {
    RectLayoutExtensions::Reset(Panel(), AnchorPreset::FullRectStretch, true, true);
    EXPECT_EQ(Panel().Pivot(), Vector2(0.5f, 0.5f));
    // Zero offsets mean that both corners lie on their anchors, here the parent's own corners,
    // whatever the parent's size.
    EXPECT_EQ(Panel().OffsetMin(), Vector2::Zero());
    EXPECT_EQ(Panel().OffsetMax(), Vector2::Zero());
    EXPECT_EQ(Panel().Rect(PARENT_SIZE), Rect(0, 0, 800, 600));
}

TEST_F(RectLayoutResetTest, HorizontalStretchKeepsTheHeightAndHangsFromTheTop) {
    RectLayoutExtensions::Reset(Panel(), AnchorPreset::HorizontalStretchTop, true, true);
    // Only the x offsets are zero. On y both anchors are at the top edge, so the offsets there
    // still have to carry the height of 80.
    EXPECT_EQ(Panel().OffsetMin().x, 0.0f);
    EXPECT_EQ(Panel().OffsetMax().x, 0.0f);
    // The top edge is at 600 and the height stays 80, so the lower edge is at 600 - 80 = 520.
    EXPECT_EQ(Panel().Rect(PARENT_SIZE), Rect(0, 520, 800, 80));
}

TEST_F(RectLayoutResetTest, VerticalStretchKeepsTheWidthAlongTheLeftEdge) {
    RectLayoutExtensions::Reset(Panel(), AnchorPreset::VerticalStretchLeft, true, true);
    EXPECT_EQ(Panel().OffsetMin().y, 0.0f);
    EXPECT_EQ(Panel().OffsetMax().y, 0.0f);
    // The left pivot sits on the left anchor, so x is 0 and the width of 50 extends into the
    // parent, while y covers all 600.
    EXPECT_EQ(Panel().Rect(PARENT_SIZE), Rect(0, 0, 50, 600));
}

TEST_F(RectLayoutResetTest, WithoutFlagsOnlyTheAnchorsChange) {
    // With both flags off, Reset must leave the same state as SetAnchor would.
    RectLayoutExtensions::Reset(Panel(), AnchorPreset::FullRectStretch, false, false);
    EXPECT_EQ(Panel().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(Panel().AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(Panel().Pivot(), Vector2(0.2f, 0.7f));
    EXPECT_EQ(Panel().AnchoredPosition(), Vector2(13.0f, -4.0f));
    EXPECT_EQ(Panel().SizeDelta(), Vector2(50.0f, 80.0f));
}

TEST_F(RectLayoutResetTest, PositionWithoutPivotKeepsThePivot) {
    // BottomRight stretches neither axis, so resetting the position clears only the anchored
    // position and the size of 50 by 80 stays.
    RectLayoutExtensions::Reset(Panel(), AnchorPreset::BottomRight, false, true);
    EXPECT_EQ(Panel().Pivot(), Vector2(0.2f, 0.7f));
    EXPECT_EQ(Panel().AnchoredPosition(), Vector2::Zero());
    EXPECT_EQ(Panel().SizeDelta(), Vector2(50.0f, 80.0f));
}

TEST_F(RectLayoutResetTest, UndefinedPresetsAreRefusedAndChangeNothing) {
    // The casts make values that stand for no preset, one above and one below the valid ones, and
    // each entry point has to refuse them.
    EXPECT_THROW(RectLayoutExtensions::SetAnchor(Panel(), static_cast<AnchorPreset>(16)), std::invalid_argument);
    EXPECT_THROW(RectLayoutExtensions::Reset(Panel(), static_cast<AnchorPreset>(-1), true, true),
                 std::invalid_argument);
    EXPECT_THROW(RectLayoutExtensions::SetPivot(Panel(), static_cast<PivotPreset>(9)), std::invalid_argument);
    // These checks show that a preset is refused before anything is written. A Reset that threw
    // halfway could already have changed the pivot or zeroed the position.
    EXPECT_EQ(Panel().AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Panel().AnchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Panel().Pivot(), Vector2(0.2f, 0.7f));
    EXPECT_EQ(Panel().AnchoredPosition(), Vector2(13.0f, -4.0f));
}

}  // namespace
