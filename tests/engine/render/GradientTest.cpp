/*
 * Checks how a colour gradient evaluates at a time and how it stores its keys. A table of cases
 * pairs a gradient and a time with the colour expected, and one parameterised test runs them; two
 * plain tests then read the keys back. Colour and alpha have separate key lists, and in both a key
 * is written as its value followed by its time.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Gradient;

const Color RED = Color::Red(), GREEN = Color::Green(), BLUE = Color::Blue();

// Builds a gradient whose single alpha key is 1, which holds at all times, so the cases using it
// vary in colour alone and expect an alpha of 1.
Gradient Colors(std::vector<Engine::GradientColorKey> keys, Gradient::Mode mode = Gradient::Mode::Blend) {
    return Gradient(std::move(keys), {{1.0f, 0.0f}}, mode);
}

struct GradientCase {
    std::string Name;
    Gradient Subject;
    float Time;
    Color Expected;
};

// gtest finds this by its name and argument type and uses it to print the parameter, so a failure
// shows the case's name and not a dump of bytes.
void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.Name; }

class GradientEvaluationTest : public ::testing::TestWithParam<GradientCase> {};

// Compares the channels one by one without stopping, so a failure reports each channel that is
// off.
TEST_P(GradientEvaluationTest, Evaluates) {
    const GradientCase& c = GetParam();
    const Color actual = c.Subject.Evaluate(c.Time);
    EXPECT_NEAR(actual.r, c.Expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, c.Expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, c.Expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, c.Expected.a, 1e-6f);
}

// Blending weighs the neighbouring keys by time: at 0.25 between red at 0 and blue at 1 the result
// is 0.75 red and 0.25 blue. Fixed mode takes the first key at or after the time, so 0.25 gives
// the green key at 0.5, while 0.0 falls exactly on the red one.
INSTANTIATE_TEST_SUITE_P(
    Keys, GradientEvaluationTest,
    ::testing::Values(
        GradientCase{"DefaultIsWhiteAtTheStart", Gradient(), 0.0f, Color::White()},
        GradientCase{"DefaultIsWhiteInTheMiddle", Gradient(), 0.5f, Color::White()},
        GradientCase{"BlendsBetweenKeys", Colors({{RED, 0.0f}, {BLUE, 1.0f}}), 0.25f, {0.75f, 0.0f, 0.25f, 1.0f}},
        GradientCase{"HitsAKeyExactly", Colors({{RED, 0.0f}, {GREEN, 0.5f}, {BLUE, 1.0f}}), 0.5f, GREEN},
        GradientCase{"HoldsTheFirstKeyBeforeIt", Colors({{RED, 0.2f}, {BLUE, 0.8f}}), 0.1f, RED},
        GradientCase{"HoldsTheLastKeyAfterIt", Colors({{RED, 0.2f}, {BLUE, 0.8f}}), 0.9f, BLUE},
        GradientCase{"ClampsTimeBelowZero", Colors({{RED, 0.0f}, {BLUE, 1.0f}}), -3.0f, RED},
        GradientCase{"ClampsTimeAboveOne", Colors({{RED, 0.0f}, {BLUE, 1.0f}}), 7.0f, BLUE},
        GradientCase{"SortsKeysGivenOutOfOrder",
                     Colors({{BLUE, 1.0f}, {RED, 0.0f}}),
                     0.25f,
                     {0.75f, 0.0f, 0.25f, 1.0f}},
        GradientCase{"OneKeyHoldsEverywhere", Colors({{GREEN, 0.3f}}), 0.9f, GREEN},
        GradientCase{"KeysAtOneTimeMakeAStep", Colors({{RED, 0.0f}, {RED, 0.5f}, {BLUE, 0.5f}, {BLUE, 1.0f}}), 0.6f,
                     BLUE},
        GradientCase{"FixedTakesTheNextKey", Colors({{RED, 0.0f}, {GREEN, 0.5f}, {BLUE, 1.0f}}, Gradient::Mode::Fixed),
                     0.25f, GREEN},
        GradientCase{"FixedAtTheFirstKey", Colors({{RED, 0.0f}, {GREEN, 0.5f}}, Gradient::Mode::Fixed), 0.0f, RED},
        GradientCase{"AlphaBlendsOnItsOwnKeys",
                     Gradient({{RED, 0.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}}),
                     0.25f,
                     {1.0f, 0.0f, 0.0f, 0.25f}},
        GradientCase{"NoKeysIsOpaqueWhite", Gradient({}, {}), 0.4f, Color::White()}),
    [](const ::testing::TestParamInfo<GradientCase>& test) { return test.param.Name; });

TEST(GradientTest, DefaultHasWhiteKeysAtBothEnds) {
    const Gradient gradient;
    EXPECT_EQ(gradient.ColorKeys(),
              (std::vector<Engine::GradientColorKey>{{Color::White(), 0.0f}, {Color::White(), 1.0f}}));
    EXPECT_EQ(gradient.AlphaKeys(), (std::vector<Engine::GradientAlphaKey>{{1.0f, 0.0f}, {1.0f, 1.0f}}));
    EXPECT_EQ(gradient.BlendMode(), Gradient::Mode::Blend);
}

TEST(GradientTest, SetKeysKeepsThemSortedByTime) {
    Gradient gradient;
    // Both lists are given in reverse order of time, so the checks on the front and back keys fail
    // unless each list is sorted.
    gradient.SetKeys({{BLUE, 0.9f}, {RED, 0.1f}}, {{0.5f, 0.7f}, {1.0f, 0.2f}});
    EXPECT_EQ(gradient.ColorKeys().front().Color, RED) << "the first key is the earliest, as skins read it";
    EXPECT_EQ(gradient.ColorKeys().back().Color, BLUE);
    // The alpha key at 0.2 was given second. Exact equality is fine, because the time is stored
    // and not computed.
    EXPECT_EQ(gradient.AlphaKeys().front().Time, 0.2f);
}

}  // namespace
