/*
 * Pins down the text helpers by exact results: colour tags, splitting and rejoining, name
 * clean-up, capitalisation, display labels and parsing of enum names. Most behaviour is set out in
 * tables of input and expected output, each run by a short parameterised test, so a new case
 * usually needs just a new row. Empty input, accented letters and out-of-range lengths are covered
 * beside the ordinary cases, since the helpers work on characters while the strings hold UTF-8
 * bytes.
 */
#include "game/core/StringExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using Varidezeroz::Assistance::StringExtensions;

// A row shared by the capitalisation and display value tables, which all map one text to one
// result.
struct TextCase {
    std::string Input;
    std::string Expected;
};

// The quotes make empty texts and leading or trailing spaces visible in failure messages.
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << '"' << c.Input << '"'; }

TEST(StringExtensionsTest, SetColorWrapsTheValueInRichTextColour) {
    // Channels are written as two hex digits each, in the order red, green, blue, alpha. A half
    // gives 0.5 * 255 = 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(StringExtensions::SetColor("Win", Engine::Color(1.0f, 0.0f, 0.5f, 1.0f)), "<color=FF0080FF>Win</color>");
    // Channels outside 0..1 are clamped before scaling.
    EXPECT_EQ(StringExtensions::SetColor("x", Engine::Color(2.0f, -1.0f, 0.2f, 0.0f)), "<color=FF003300>x</color>");
    // A colour given as text goes into the tag as it is.
    EXPECT_EQ(StringExtensions::SetColor("Lose", "red"), "<color=red>Lose</color>");
}

// A row for both forms of Replace, so its separators must give the same pieces as strings and as
// characters.
struct ReplaceCase {
    std::string Value;
    std::string NewValue;
    std::string Expected;
};

std::ostream& operator<<(std::ostream& os, const ReplaceCase& c) {
    return os << '"' << c.Value << "\" with \"" << c.NewValue << '"';
}

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

// Both separator forms split the same way: "--" and "," as strings, '-' and ',' as characters
// (a run of '-' collapses like a run of "--").
TEST_P(ReplaceTest, JoinsTheNonEmptyPiecesWithTheNewValue) {
    const ReplaceCase& c = GetParam();
    // For "a----,--b" the string form meets four separators in a row and the character form seven.
    // The empty pieces between them are dropped, so both leave "a" and "b" and give "a+b".
    EXPECT_EQ(StringExtensions::Replace(c.Value, std::vector<std::string>{"--", ","}, c.NewValue), c.Expected);
    EXPECT_EQ(StringExtensions::Replace(c.Value, std::vector<char>{'-', ','}, c.NewValue), c.Expected);
}

// A value made only of separators has no pieces and gives an empty text. Separators at either end
// add nothing, so "--a,b--" becomes "a_b".
INSTANTIATE_TEST_SUITE_P(Values, ReplaceTest,
                         ::testing::Values(ReplaceCase{"a--b", "+", "a+b"}, ReplaceCase{"a----,--b", "+", "a+b"},
                                           ReplaceCase{"--a,b--", "_", "a_b"}, ReplaceCase{",,,", "_", ""},
                                           ReplaceCase{"", "_", ""}, ReplaceCase{"plain", "_", "plain"},
                                           ReplaceCase{"a--b,c", "", "abc"},
                                           ReplaceCase{"one,two--three", " and ", "one and two and three"}));

TEST(StringExtensionsTest, ReplaceTakesTheFirstListedSeparatorThatMatches) {
    EXPECT_EQ(StringExtensions::Replace("a-b--c", std::vector<std::string>{"--", "-"}, "|"), "a|b|c");
    // An empty separator is passed over; it would otherwise match at every position.
    EXPECT_EQ(StringExtensions::Replace("a<>b", std::vector<std::string>{"", "<>"}, "|"), "a|b");
    // With no separators the value stays whole, and white space is not used in their place.
    EXPECT_EQ(StringExtensions::Replace("a b", std::vector<std::string>{}, "|"), "a b");
}

TEST(StringExtensionsTest, FileAndClassNamesLoseForbiddenCharacters) {
    // The length is given because a constructor taking only the pointer would stop at the embedded
    // NUL after "lev". The text has 15 characters with the NUL counted.
    const std::string withNul("lev\0el/1 (copy)", 15);
    EXPECT_EQ(StringExtensions::ToValidFileName(withNul), "level1 (copy)");
    EXPECT_EQ(StringExtensions::ToValidFileName(""), "");
    // Class names lose more than file names do: spaces and brackets go as well, while letters and
    // digits stay.
    EXPECT_EQ(StringExtensions::ToValidClassName("My Class (1)"), "MyClass1");
    EXPECT_EQ(StringExtensions::ToValidClassName(withNul), "level1copy");
    EXPECT_EQ(StringExtensions::ToValidClassName("List[int] {x}"), "Listintx");
    EXPECT_EQ(StringExtensions::ToValidClassName(""), "");
}

class TitleCaseTest : public ::testing::TestWithParam<TextCase> {};

// The rest of a word is lowered even if it was all capitals, so "BIG BALL" becomes "Big Ball".
TEST_P(TitleCaseTest, UpperCasesEachWordsFirstLetterAndLowersTheRest) {
    EXPECT_EQ(StringExtensions::ToTitleCase(GetParam().Input), GetParam().Expected);
}

// A hyphen or underscore starts a new word but an apostrophe does not, hence "Boss_Fight" but
// "O'neil's". A leading digit counts as the start of its word, so "1st" keeps its small letters.
// Repeated spaces are kept.
INSTANTIATE_TEST_SUITE_P(Texts, TitleCaseTest,
                         ::testing::Values(TextCase{"hello world", "Hello World"},
                                           TextCase{"hELLO wORLD", "Hello World"}, TextCase{"BIG BALL", "Big Ball"},
                                           TextCase{"level-two  boss_fight", "Level-Two  Boss_Fight"},
                                           TextCase{"o'neil's bow", "O'neil's Bow"}, TextCase{"1st place", "1st Place"},
                                           TextCase{"élan über ÉCOLE", "Élan Über École"}, TextCase{"", ""}));

class TitleCaseUnmodifiedTest : public ::testing::TestWithParam<TextCase> {};

// Only white space starts a word here, so "level-two" becomes "Level-two", and later letters keep
// their case, so "wORLD" becomes "WORLD".
TEST_P(TitleCaseUnmodifiedTest, UpperCasesAfterWhiteSpaceAndKeepsTheRest) {
    EXPECT_EQ(StringExtensions::ToTitleCaseUnmodified(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TitleCaseUnmodifiedTest,
                         ::testing::Values(TextCase{"hello wORLD", "Hello WORLD"},
                                           TextCase{"  two\tspaces\nhere", "  Two\tSpaces\nHere"},
                                           TextCase{"level-two", "Level-two"}, TextCase{"ébène île", "Ébène Île"},
                                           TextCase{"x", "X"}, TextCase{"", ""}));

class DisplayValueTest : public ::testing::TestWithParam<TextCase> {};

// A space goes before each capital except at the start or after an existing space, which makes the
// conversion harmless to repeat on its own result.
TEST_P(DisplayValueTest, SeparatesCapitalisedWordsWithOneSpace) {
    EXPECT_EQ(StringExtensions::ToDisplayValue(GetParam().Input), GetParam().Expected);
}

// Each capital counts by itself, so "HUD" is spread out to "H U D". A digit does not start a word,
// so "Player2Skin" splits only before "Skin".
INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayValueTest,
    ::testing::Values(TextCase{"GradientBackground", "Gradient Background"}, TextCase{"HUD", "H U D"},
                      TextCase{"Gradient Background", "Gradient Background"},
                      TextCase{"Main Camera Color", "Main Camera Color"},
                      TextCase{"lowerThenUpper", "lower Then Upper"}, TextCase{"Player2Skin", "Player2 Skin"},
                      TextCase{"ÉcoleÉtoile", "École Étoile"}, TextCase{"A", "A"}, TextCase{"", ""}));

TEST(StringExtensionsTest, TaggedDisplayValueCutsATrailingTag) {
    // The nine letters of the tag are cut from the end first, and what remains is spaced out and
    // placed after the bracketed tag.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("PlayerBehaviour", "Behaviour"), "[Behaviour] Player");
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("BotSkin", "Behaviour"), "[Behaviour] Bot Skin");
    // The tag elsewhere than at the end stays.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("BehaviourTree", "Behaviour"), "[Behaviour] Behaviour Tree");
    // When the value is nothing but the tag, the prefix and its trailing space are all that is
    // left.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("Behaviour", "Behaviour"), "[Behaviour] ");
}

TEST(StringExtensionsTest, TaggedDisplayValueStripsTheGivenLengthOnlyWhenTheTagEndsTheValue) {
    // The length may exceed the tag's: 11 covers "LineManager", so 17 - 11 = 6 characters remain,
    // "Finish".
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("FinishLineManager", "Manager", 11), "[Manager] Finish");
    // The value does not end in "Panel", so the length is ignored and nothing is cut.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("FinishLineManager", "Panel", 11), "[Panel] Finish Line Manager");
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("AudioManager", "Manager", 0), "[Manager] Audio Manager");
    // Out-of-range lengths neither throw nor read outside the text.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("AudioManager", "Manager", 50), "[Manager] ");
    // A negative length cuts nothing, just like zero.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("AudioManager", "Manager", -3), "[Manager] Audio Manager");
    // Characters, not bytes: the two-byte "é" goes as one.
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("CaféBar", "Bar", 4), "[Bar] Caf");
    // The tag is four characters but five bytes long, so measuring it in bytes would also cut the
    // "r" of "Bar".
    EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("BarCafé", "Café"), "[Café] Bar");
}

// The values have a gap before Plum, so a parser that returned the table index instead of the
// stored value would give 2 and fail.
enum class Fruit { Apple = 0, Pear = 1, Plum = 5 };

// The name table that ToEnum searches. The views point at string literals, which live for the
// whole run.
constexpr std::array<std::pair<Fruit, std::string_view>, 3> FRUIT_NAMES{{
    {Fruit::Apple, "Apple"},
    {Fruit::Pear, "Pear"},
    {Fruit::Plum, "Plum"},
}};

TEST(StringExtensionsTest, ToEnumParsesNamesFromTheTable) {
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("Plum", FRUIT_NAMES, false), Fruit::Plum);
    // Surrounding spaces are trimmed before the comparison.
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("  Pear ", FRUIT_NAMES, false), Fruit::Pear);
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("pLUM", FRUIT_NAMES, true), Fruit::Plum);
    // The same name in the wrong case is refused unless the last argument asks to ignore case.
    EXPECT_THROW(StringExtensions::ToEnum<Fruit>("plum", FRUIT_NAMES, false), std::invalid_argument);
    EXPECT_THROW(StringExtensions::ToEnum<Fruit>("Cherry", FRUIT_NAMES, true), std::invalid_argument);
    EXPECT_THROW(StringExtensions::ToEnum<Fruit>("", FRUIT_NAMES, true), std::invalid_argument);
}

TEST(StringExtensionsTest, ToEnumWithDefaultFallsBackInsteadOfThrowing) {
    EXPECT_EQ(StringExtensions::ToEnum("Pear", FRUIT_NAMES, Fruit::Apple, false), Fruit::Pear);
    // The default differs from the value the name would give, so the result shows which path was
    // taken: Plum is the fallback here, and Pear below is a real match.
    EXPECT_EQ(StringExtensions::ToEnum("pear", FRUIT_NAMES, Fruit::Plum, false), Fruit::Plum);
    EXPECT_EQ(StringExtensions::ToEnum("pear", FRUIT_NAMES, Fruit::Plum, true), Fruit::Pear);
    // The whole name has to match; "Pears" is not taken for Pear.
    EXPECT_EQ(StringExtensions::ToEnum("Pears", FRUIT_NAMES, Fruit::Apple, true), Fruit::Apple);
}

}  // namespace
