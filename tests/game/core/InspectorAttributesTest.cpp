/*
 * Checks the values that inspector attributes hold after construction: the label chosen for a help
 * box, the DrawMain_ flag, and whether a bound was given as float or int. The attributes are plain
 * objects here, built and read directly without an inspector. The help box cases run as a
 * parameterised test, one for each box type.
 */
#include "game/core/InspectorAttributes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace Varidezeroz::Assistance;

struct HelpBoxCase {
    HelpBoxAttribute::HelpBoxType Type;
    const char* Label;
};

// GoogleTest uses this to print the parameter of a case; without it the struct would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const HelpBoxCase& c) { return os << static_cast<int>(c.Type); }

class HelpBoxLabelTest : public ::testing::TestWithParam<HelpBoxCase> {};

TEST_P(HelpBoxLabelTest, WarningsAndErrorsGetTheWarningButton) {
    const HelpBoxAttribute attribute("Check the layer", GetParam().Type, true);
    EXPECT_EQ(attribute._label, GetParam().Label);
    EXPECT_EQ(attribute._message, "Check the layer");
    // The flag stays false although the constructor's last argument is true, so that argument must
    // not be taken for DrawMain_.
    EXPECT_FALSE(attribute.DrawMain_);
}

// None and Info share "?", while Warning and Error share "!".
INSTANTIATE_TEST_SUITE_P(Types, HelpBoxLabelTest,
                         ::testing::Values(HelpBoxCase{HelpBoxAttribute::HelpBoxType::None, "?"},
                                           HelpBoxCase{HelpBoxAttribute::HelpBoxType::Info, "?"},
                                           HelpBoxCase{HelpBoxAttribute::HelpBoxType::Warning, "!"},
                                           HelpBoxCase{HelpBoxAttribute::HelpBoxType::Error, "!"}));

TEST(InspectorAttributesTest, DrawMainDefaultsFollowEachAttributesConstructor) {
    EXPECT_TRUE(DebugAttribute(DebugAttribute::DebugType::Visible, 2).DrawMain_);
    EXPECT_TRUE(ExposeAttribute(ExposeAttribute::ExposeMode::Native).DrawMain_);
    // An explicit argument overrides the default of true checked on the line before.
    EXPECT_FALSE(ExposeAttribute(ExposeAttribute::ExposeMode::Native, false).DrawMain_);
    EXPECT_TRUE(HideInInspector().DrawMain_);
    EXPECT_TRUE(HideInInspectorIfAttribute("isLocked").DrawMain_);
    EXPECT_FALSE(HideInInspectorBaseAttribute(false).DrawMain_);
    EXPECT_FALSE(ImmutableAttribute().DrawMain_);
    EXPECT_FALSE(MinAttribute(1.5f).DrawMain_);
    EXPECT_TRUE(RangeAttribute(0, 10, true).DrawMain_);
}

TEST(InspectorAttributesTest, BoundsRememberWhetherTheyAreFloatOrInt) {
    // The type of the literal decides: 0.5f sets _floatValue and fills _floatMin, while 3 clears
    // it and fills _intMin. Readers must look at the flag before choosing a member.
    const MinAttribute floatMin(0.5f);
    const MinAttribute intMin(3);
    EXPECT_TRUE(floatMin._floatValue);
    EXPECT_EQ(floatMin._floatMin, 0.5f);
    EXPECT_FALSE(intMin._floatValue);
    EXPECT_EQ(intMin._intMin, 3);
    const MaxAttribute intMax(7, true);
    EXPECT_FALSE(intMax._floatValue);
    EXPECT_EQ(intMax._intMax, 7);

    const RangeAttribute floatRange(0.0f, 2.5f);
    const RangeAttribute intRange(1, 4);
    EXPECT_TRUE(floatRange._floatRange);
    EXPECT_EQ(floatRange.floatMax, 2.5f);
    EXPECT_FALSE(intRange._floatRange);
    EXPECT_EQ(intRange.intMin, 1);
    EXPECT_EQ(intRange.intMax, 4);
    EXPECT_EQ(ButtonAttribute().height, 20.0f);
    EXPECT_EQ(ButtonAttribute("Generate").label, "Generate");
}

}  // namespace
