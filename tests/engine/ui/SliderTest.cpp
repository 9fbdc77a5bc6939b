/*
 * Checks how a slider limits, announces and displays its value, then how an image clamps its fill
 * amount. One fixture builds a slider in its own test world and records the values it announces,
 * so a test can compare the final value and the sequence of notifications. The image cases need no
 * slider and build their own world.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Slider;

class SliderTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the world in `test` exists before `slider` binds
    // to a component inside it; declaring `slider` first would reach into an unbuilt world.
    SliderTest() : slider(*test.World().CreateObject("Progress")->AddComponent<Slider>().Get()) {
        slider.OnValueChanged.SubscribeLambda([this](float value) { changes.push_back(value); });
    }
    Testing::TestWorld test;
    Slider& slider;
    std::vector<float> changes;
};

struct ValueCase {
    std::string Name;
    float Min;
    float Max;
    bool WholeNumbers;
    float Written;
    float Expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.Name; }

class SliderValueTest : public SliderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValueTest, KeepsTheValueInsideTheRange) {
    const ValueCase& c = GetParam();
    slider.SetMinValue(c.Min);
    slider.SetMaxValue(c.Max);
    slider.SetWholeNumbers(c.WholeNumbers);
    // Written last, once range and rounding are in place: 3.6 over 0 to 10 becomes 4, and 12 over
    // the reversed range 10 to 0 becomes 10.
    slider.SetValue(c.Written);
    EXPECT_FLOAT_EQ(slider.Value(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(ValueCase{"Inside", 0, 1, false, 0.25f, 0.25f},
                                           ValueCase{"AboveTheMaximum", 0, 1, false, 1.2f, 1.0f},
                                           ValueCase{"BelowTheMinimum", 0, 1, false, -0.5f, 0.0f},
                                           ValueCase{"WholeNumbersRound", 0, 10, true, 3.6f, 4.0f},
                                           ValueCase{"WholeNumbersClampFirst", 0, 10, true, 12.4f, 10.0f},
                                           ValueCase{"AReversedRangeClampsTheSame", 10, 0, false, 12.0f, 10.0f}),
                         [](const ::testing::TestParamInfo<ValueCase>& test) { return test.param.Name; });

TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
    // In the starting range of 0 to 1, 3.0 is stored and announced as 1.0; 7.0 clamps to 1.0
    // again, so it adds no entry.
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(3.0f);
    slider.SetValue(7.0f);
    slider.SetValueWithoutNotify(0.2f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.2f);
}

TEST_F(SliderTest, ANarrowerRangeMovesTheValueAndNotifies) {
    slider.SetMaxValue(10.0f);
    slider.SetValue(8.0f);
    // Drops the entry for 8.0, leaving what the range changes cause: a maximum of 5 pulls 8 down
    // to 5, then a minimum of 2 leaves it there, at (5 - 2) / (5 - 2) = 1.
    changes.clear();
    slider.SetMaxValue(5.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
    slider.SetMinValue(2.0f);
    EXPECT_EQ(changes, std::vector<float>{5.0f}) << "a range that still holds the value changes nothing";
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

TEST_F(SliderTest, TheFillGrowsFromTheLeftWithTheValue) {
    Engine::RectTransform& fill = *test.World().CreateObject("Fill")->AddComponent<Engine::RectTransform>().Get();
    fill.SetAnchorMin({0.3f, 0.1f});
    fill.SetAnchorMax({0.3f, 0.9f});
    slider.FillRect = Engine::Ref<Engine::RectTransform>(fill);
    slider.SetMinValue(-1.0f);
    slider.SetValue(0.5f);
    // The value 0.5 lies at (0.5 + 1) / (1 + 1) = 0.75 of the range -1 to 1. Both horizontal
    // anchors are replaced, while the vertical ones keep what was set.
    EXPECT_EQ(fill.AnchorMin(), Engine::Vector2(0.0f, 0.1f));
    EXPECT_EQ(fill.AnchorMax(), Engine::Vector2(0.75f, 0.9f));
}

struct FillCase {
    float Written;
    float Expected;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, ClampsTheFillAmount) {
    Testing::TestWorld test;
    Engine::Image& image = *test.World().CreateObject("Bar")->AddComponent<Engine::Image>().Get();
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(GetParam().Written);
    EXPECT_FLOAT_EQ(image.FillAmount(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ImageFillTest,
                         ::testing::Values(FillCase{0.4f, 0.4f}, FillCase{0.0f, 0.0f}, FillCase{1.0f, 1.0f},
                                           FillCase{-0.2f, 0.0f}, FillCase{1.7f, 1.0f}));

}  // namespace
