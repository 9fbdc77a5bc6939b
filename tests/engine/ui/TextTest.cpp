/*
 * Checks text from its bytes to its drawn quads: decoding, line breaking, alignment, best fit,
 * outlines and the glyph atlas. Tests either draw a text element on the fixture's canvas and
 * measure the resulting vertices, or run a layout directly on the same font and use its sizes as
 * the reference. The two ways meet where a text's preferred size or chosen font size is compared
 * with a separate layout. That reference layout is one shared member, so a result must be read or
 * copied before the next measurement replaces it.
 */
#include "MeshProbe.h"
#include "UiFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace UiTesting {

namespace {

using Engine::Rect;
using Engine::Text;
using Engine::TextLayout;

class TextTest : public UiFixture {
protected:
    // The default size of 40 matches the size used by `LineTexts` and `WidthOf`, so their
    // measurements apply to a text made here without a size.
    Text& NewText(const char* content, Rect rect, int fontSize = 40) {
        Text& text = ElementWith<Text>("Text", canvasObject, rect);
        text.SetText(content);
        text.SetFontSize(fontSize);
        return text;
    }
    Engine::Font& UiFont() { return Ui().DefaultFont(); }
    // Leaves the broken lines in `layout`, where a caller can still read their widths. `End` is
    // exclusive, and each character is narrowed to one byte, so the input has to be ASCII for the
    // strings to compare correctly.
    std::vector<std::string> LineTexts(std::u32string_view text, float wrapWidth, bool noLoneWord = false) {
        layout.Break(UiFont(), text, 40, wrapWidth, noLoneWord);
        std::vector<std::string> lines;
        for (const TextLayout::Line& line : layout.Lines()) {
            std::string ascii;
            for (std::size_t i = line.First; i < line.End; ++i) ascii.push_back(static_cast<char>(text[i]));
            lines.push_back(ascii);
        }
        return lines;
    }
    // A wrap width of zero turns wrapping off, so this is the width of the longest line as
    // written. It overwrites whatever `layout` held before.
    float WidthOf(std::u32string_view text) {
        layout.Break(UiFont(), text, 40, 0.0f);
        return layout.Width();
    }

    TextLayout layout;
};

TEST_F(TextTest, IsDrawnOnTheFontsAlphaOnlyAtlasInItsColour) {
    Text& text = NewText("Hi", {0, 0, 400, 200});
    text.SetColor({0, 0, 1, 1});
    const Engine::OverlayDrawList& list = Draw();
    // A quad is two triangles of three vertices each, so the two glyphs of "Hi" make 12; the tests
    // below use the same six per glyph to pick out single quads.
    ASSERT_EQ(list.Vertices().size(), 12u) << "a quad per glyph";
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].Texture, &UiFont().Atlas());
    EXPECT_EQ(list.Vertices()[0].Shading, Engine::UiShading::Coverage);
    EXPECT_EQ(list.Vertices()[0].Color, Engine::Color32(0, 0, 255, 255));
    // Draws again to see that an unchanged text still gives one batch. The left side of && runs
    // first, so `drawn` already holds the new frame when its area is measured.
    EXPECT_TRUE(Draw().Batches().size() == 1 && MeshProbe::Area(drawn.Vertices()) > 0.0f);
}

struct Placement {
    Text::Anchor Alignment;
    int Column;  // 0 left, 1 centre, 2 right
    int Row;     // 0 upper, 1 middle, 2 lower
};

class TextAlignmentTest : public TextTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(TextAlignmentTest, PlacesTheLinesInTheirRectangle) {
    const Placement& placement = GetParam();
    NewText("Hi", {100, 100, 400, 200}).SetAlignment(placement.Alignment);
    const Rect glyphs = MeshProbe::Bounds(Draw().Vertices());
    ASSERT_GT(glyphs.width, 0.0f);
    // The rectangle starts at (100, 100) and is 400 by 200, so it ends at 500 and 300. Y grows
    // upwards, which is why the upper row is checked against 300 and the lower against 100.
    EXPECT_TRUE(glyphs.XMin() >= 100 && glyphs.XMax() <= 500 && glyphs.YMin() >= 100 && glyphs.YMax() <= 300)
        << glyphs.ToString();
    // The left and right checks allow 10 units for the empty space beside a glyph, and the centred
    // one allows 3 either way.
    switch (placement.Column) {
        case 0: EXPECT_LT(glyphs.XMin(), 110.0f); break;
        case 1: EXPECT_NEAR(glyphs.Center().x, 300.0f, 3.0f); break;
        default: EXPECT_GT(glyphs.XMax(), 490.0f); break;
    }
    // The capitals stand 0.73 em on a baseline 0.93 em below the top of a 1.16 em line.
    switch (placement.Row) {
        // The space above the capitals is 0.93 - 0.73 = 0.2 em, or 8 units at size 40, which puts
        // their top near 292. With 0.24 em below the baseline, the lower row's feet stand near
        // 109.6, and the middle row's centre lies near 200.8.
        case 0: EXPECT_NEAR(glyphs.YMax(), 300.0f - 0.2f * 40, 3.0f); break;
        case 1: EXPECT_NEAR(glyphs.Center().y, 200.0f + 0.5f * 40 * (0.24f - 0.2f), 3.0f); break;
        default: EXPECT_NEAR(glyphs.YMin(), 100.0f + 0.24f * 40, 3.0f); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignmentTest,
    ::testing::Values(Placement{Text::Anchor::UpperLeft, 0, 0}, Placement{Text::Anchor::UpperCenter, 1, 0},
                      Placement{Text::Anchor::UpperRight, 2, 0}, Placement{Text::Anchor::MiddleLeft, 0, 1},
                      Placement{Text::Anchor::MiddleCenter, 1, 1}, Placement{Text::Anchor::MiddleRight, 2, 1},
                      Placement{Text::Anchor::LowerLeft, 0, 2}, Placement{Text::Anchor::LowerCenter, 1, 2},
                      Placement{Text::Anchor::LowerRight, 2, 2}));

TEST_F(TextTest, WrapsAtTheWidthAfterTheLastSpaceAndBreaksWordsThatDoNotFit) {
    const float twoWords = WidthOf(U"aaa bbb");
    EXPECT_EQ(LineTexts(U"aaa bbb ccc", twoWords + 1), (std::vector<std::string>{"aaa bbb", "ccc"}));
    // A line exactly as wide as the limit still fits, so the comparison with the wrap width has to
    // be inclusive.
    EXPECT_EQ(LineTexts(U"aaa bbb ccc", twoWords), (std::vector<std::string>{"aaa bbb", "ccc"})) << "exactly as wide";
    // The width has room for two of the three spaces. The third must neither start the next line
    // nor count in the first line's width.
    EXPECT_EQ(LineTexts(U"aaa   bbb", WidthOf(U"aaa  ")), (std::vector<std::string>{"aaa", "bbb"}))
        << "the spaces at a wrap belong to no line";
    EXPECT_FLOAT_EQ(layout.Lines()[0].Width, WidthOf(U"aaa"));
    EXPECT_EQ(LineTexts(U"abcdef", WidthOf(U"abcd")), (std::vector<std::string>{"abcd", "ef"}));
    // A line feed at the very end opens one more, empty line, whereas a wholly empty text has no
    // lines.
    EXPECT_EQ(LineTexts(U"one\ntwo\n", 0.0f), (std::vector<std::string>{"one", "two", ""}));
    EXPECT_EQ(LineTexts(U"a b c", 0.0f), (std::vector<std::string>{"a b c"})) << "no width, no wrap";
    EXPECT_TRUE(LineTexts(U"", 100.0f).empty());
}

struct LoneWordCase {
    std::u32string Text;
    std::u32string WidthOf;  // the wrap width is this text's
    std::vector<std::string> Lines;
};

// A paragraph's wrapping never leaves one word alone on its last line: the word before joins it
// where the two fit, and the lines keep the widths they are drawn at.
TEST_F(TextTest, LeavesNoLoneWordOnALastLineWhenAsked) {
    // In the first case plain wrapping would give "aaa bbb" and "ccc"; "bbb" moves down because
    // "bbb ccc" fits the width too. The third case already ends in two words, so nothing moves.
    // Spaces inside a line survive, as the fourth case shows.
    const std::vector<LoneWordCase> cases{
        {U"aaa bbb ccc", U"aaa bbb", {"aaa", "bbb ccc"}},
        {U"aaa bbb ccc ddd", U"aaa bbb ccc", {"aaa bbb", "ccc ddd"}},
        {U"aaa bbb ccc ddd", U"aaa bbb", {"aaa bbb", "ccc ddd"}},
        {U"aaa  bbb   ccc", U"bbb   ccc", {"aaa", "bbb   ccc"}},
        {U"aaa bbb ccc\nddd eee fff", U"aaa bbb", {"aaa", "bbb ccc", "ddd", "eee fff"}},
        // a line feed is the writer's own break
        {U"aaa bbb\nccc", U"aaa bbb", {"aaa bbb", "ccc"}},
        // one word, broken inside
        {U"abcdef", U"abcd", {"abcd", "ef"}},
        // the line before is one word too
        {U"aaaa aaaa", U"aaaa", {"aaaa", "aaaa"}},
        // the two words do not fit on a line together
        {U"a bb cccccc", U"cccccc", {"a bb", "cccccc"}},
    };
    for (const LoneWordCase& c : cases) {
        std::string ascii;
        for (const char32_t character : c.Text) ascii.push_back(static_cast<char>(character));
        SCOPED_TRACE(ascii);
        const float width = WidthOf(c.WidthOf);
        // This call must come after the width is measured, since it leaves the case's own lines in
        // `layout` for the copy below.
        EXPECT_EQ(LineTexts(c.Text, width, true), c.Lines);
        const std::vector<TextLayout::Line> lines = layout.Lines();  // measuring lays out again
        for (const TextLayout::Line& line : lines) {
            EXPECT_LE(line.Width, width + 0.01f);
            // Moving a word changes two lines, so each stored width is compared with a fresh
            // measurement of the characters that line now covers.
            EXPECT_NEAR(line.Width, WidthOf(std::u32string_view(c.Text).substr(line.First, line.End - line.First)),
                        0.5f);
        }
    }
}

TEST_F(TextTest, LinesLieTheirSpacingInLineHeightsApart) {
    Text& text = NewText("H\nH", {0, 0, 400, 400});
    const auto lowest = [&] {
        // The first six vertices are the upper H and the next six the lower one. Both glyphs have
        // the same shape, so the difference of their lowest edges is the distance between
        // baselines, positive because y grows upwards.
        const auto& vertices = Draw().Vertices();
        return MeshProbe::Bounds(std::span(vertices).subspan(0, 6)).YMin() -
               MeshProbe::Bounds(std::span(vertices).subspan(6, 6)).YMin();
    };
    EXPECT_NEAR(lowest(), UiFont().LineHeight(40), 1.0f) << "baselines on whole pixels";
    text.SetLineSpacing(2.0f);
    EXPECT_NEAR(lowest(), 2.0f * UiFont().LineHeight(40), 1.0f);
}

TEST_F(TextTest, GlyphsLieOnWholeScreenPixelsWhereverTheRectangleLies) {
    NewText("Wavy text", {100.3f, 200.6f, 600, 200}).SetAlignment(Text::Anchor::MiddleCenter);
    // This screen draws the canvas at half size, so the left edge at 100.3 would land at 50.15
    // pixels. The fractional rectangle and the centring make unrounded glyph positions show up.
    Ui().SetScreenSize({540, 960});
    for (const Engine::UiVertex& v : Draw().Vertices()) {
        EXPECT_FLOAT_EQ(v.Position.x, std::round(v.Position.x));
        EXPECT_FLOAT_EQ(v.Position.y, std::round(v.Position.y));
    }
}

TEST_F(TextTest, BestFitChoosesTheLargestSizeThatFitsWithinItsLimits) {
    Text& text = NewText("Score", {0, 0, 600, 100});
    text.SetBestFit(true);
    text.SetBestFitMinSize(10);
    text.SetBestFitMaxSize(200);
    Draw();
    const int chosen = text.BestFitSize();
    // Repeats the size check independently, with wrapping at the rectangle's width of 600 and a
    // line spacing of 1. That the chosen size passes and the next one fails shows it is the
    // largest; the maximum of 200 is too high to be what stopped it.
    const auto fits = [&](int size) {
        layout.Break(UiFont(), U"Score", static_cast<float>(size), 600);
        return layout.Height(UiFont(), static_cast<float>(size), 1.0f) <= 100 && layout.Width() <= 600;
    };
    EXPECT_TRUE(fits(chosen));
    EXPECT_FALSE(fits(chosen + 1));
    EXPECT_GT(chosen, 60) << "the height limits it, near 100 / 1.16";
    const Rect glyphs = MeshProbe::Bounds(drawn.Vertices());
    EXPECT_TRUE(glyphs.YMin() >= 0 && glyphs.YMax() <= 100 && glyphs.XMax() <= 600);

    text.SetBestFitMaxSize(30);
    Draw();
    EXPECT_EQ(text.BestFitSize(), 30) << "room to spare";
    // Even at size 25 the 200 letters need more than the 600 by 100 rectangle offers, so the lower
    // limit wins over fitting and the text may overflow.
    text.SetText(std::string(200, 'W'));
    text.SetBestFitMinSize(25);
    Draw();
    EXPECT_EQ(text.BestFitSize(), 25) << "nothing fits: the smallest";
    text.SetBestFit(false);
    Draw();
    EXPECT_EQ(text.BestFitSize(), 40) << "without best fit, the font size";
}

TEST_F(TextTest, BakesAtTheScreenPixelsTheTextCovers) {
    NewText("H", {0, 0, 400, 200}, 80);
    const Rect atFull = MeshProbe::Bounds(Draw().Vertices());
    Ui().SetScreenSize({540, 960});
    const Rect atHalf = MeshProbe::Bounds(Draw().Vertices());
    EXPECT_NEAR(atHalf.height, atFull.height / 2.0f, 1.0f);
    const Engine::Texture2D& atlas = UiFont().Atlas();
    // The height in texture coordinates times the atlas height is the glyph's height in texels.
    // Matching it to the height on screen shows that the glyph was baked anew for the smaller
    // screen, not scaled down from the larger bitmap.
    EXPECT_NEAR(MeshProbe::UvBounds(drawn.Vertices()).height * static_cast<float>(atlas.Height()), atHalf.height, 1e-3f)
        << "a texel per screen pixel";
}

TEST_F(TextTest, ARebuiltAtlasRebuildsTheTextsOnIt) {
    NewText("Hi", {0, 0, 400, 200});
    const Rect before = MeshProbe::UvBounds(Draw().Vertices());
    const std::uint64_t generation = UiFont().AtlasGeneration();
    // Bakes ever larger glyphs until the atlas generation changes. The text itself is not touched,
    // so the next draw has to notice the new generation by itself; old coordinates would point at
    // the wrong part of the new texture.
    for (int size = 100; UiFont().AtlasGeneration() == generation; ++size) UiFont().GetGlyph(U'Q', size);

    const Rect after = MeshProbe::UvBounds(Draw().Vertices());
    EXPECT_NEAR(after.width, before.width / 2.0f, 1e-6f) << "the same pixels in a texture twice as wide";
    EXPECT_EQ(drawn.Batches()[0].Texture, &UiFont().Atlas());
}

TEST_F(TextTest, AnOutlineWidthDrawsEightShiftedCopiesInTheOutlineColourBelowTheGlyphs) {
    Text& text = NewText("H", {0, 0, 400, 200});
    text.SetOutlineColor({255, 0, 0, 200});
    EXPECT_EQ(Draw().Vertices().size(), 6u) << "no width, no outline";
    text.SetOutlineWidth(3.0f);
    text.SetColor({1, 1, 1, 0.5f});
    const auto& vertices = Draw().Vertices();
    // Eight outline copies and the glyph, at six vertices each, make 54. The glyph's own quad
    // therefore starts at vertex 48.
    ASSERT_EQ(vertices.size(), 54u);
    const Rect glyph = MeshProbe::Bounds(std::span(vertices).subspan(48, 6));
    EXPECT_EQ(vertices[48].Color, Engine::Color32(255, 255, 255, 128)) << "the glyph last, on top";
    for (std::size_t copy = 0; copy < 8; ++copy) {
        const auto block = std::span(vertices).subspan(copy * 6, 6);
        EXPECT_EQ(block[0].Color.r, 255);
        EXPECT_EQ(block[0].Color.g, 0);
        // Stacked, the eight copies fade as the glyph does: half the outline's own alpha.
        const float stacked = 1.0f - std::pow(1.0f - block[0].Color.a / 200.0f, 8.0f);
        // Eight layers of opacity a cover 1 - (1 - a)^8. For one half, a is about 0.083, which is
        // 16.6 of the outline's 200; a byte of 17 gives 0.509, and the tolerance absorbs that
        // rounding.
        EXPECT_NEAR(stacked, 0.5f, 0.03f) << "copy alpha " << int{block[0].Color.a};
        const Rect shifted = MeshProbe::Bounds(block);
        // The distance is measured, not each axis: a copy moved by 3 along both x and y would lie
        // 4.24 away and fail.
        EXPECT_NEAR((shifted.Center() - glyph.Center()).Magnitude(), 3.0f, 1e-3f);
    }
}

// A number in a small box: wrapped, best fit would break it over two lines at a larger size.
TEST_F(TextTest, WithoutWrappingBestFitShrinksTheLongestLineToTheWidthOnOneLine) {
    Text& text = NewText("123456789", {0, 0, 120, 80});
    text.SetBestFit(true);
    text.SetBestFitMinSize(4);
    text.SetBestFitMaxSize(64);
    Draw();
    const int wrappedSize = text.BestFitSize();
    const Rect wrapped = MeshProbe::Bounds(drawn.Vertices());
    EXPECT_GT(wrapped.height, 1.5f * static_cast<float>(wrappedSize)) << "two lines or more";

    text.SetWraps(false);
    Draw();
    const int size = text.BestFitSize();
    const Rect oneLine = MeshProbe::Bounds(drawn.Vertices());
    EXPECT_LT(size, wrappedSize);
    EXPECT_LT(oneLine.height, 1.2f * static_cast<float>(size));
    EXPECT_LE(oneLine.XMax(), 120.0f);
    EXPECT_GE(oneLine.XMin(), 0.0f);
    // Measured unwrapped at one size larger, the digits overflow the width, so the chosen size
    // could not have been raised.
    layout.Break(UiFont(), U"123456789", static_cast<float>(size + 1), 0.0f);
    EXPECT_GT(layout.Width(), 120.0f) << "the largest size that fits";
    // With best fit on, the preferred height comes from the maximum size of 64 and not from the
    // size that was drawn.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), UiFont().LineHeight(static_cast<float>(text.BestFitMaxSize())))
        << "one line tall however narrow";
}

TEST_F(TextTest, PrefersItsUnwrappedWidthAndItsWrappedHeightInCanvasUnits) {
    layout.Break(UiFont(), U"Best:", 50, 0.0f);
    const float firstWord = layout.Width();
    // The rectangle has 5 units to spare after "Best:", too few for "12", so the text wraps into
    // two lines here.
    Text& text = NewText("Best: 12", {0, 0, firstWord + 5, 100}, 50);
    layout.Break(UiFont(), U"Best: 12", 50, 0.0f);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), layout.Width());
    // `layout` holds the unwrapped text, one line tall, so adding one line height gives the
    // expected height of two lines.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), layout.Height(UiFont(), 50, 1.0f) + UiFont().LineHeight(50))
        << "two lines in a rectangle as wide as the first word";
    Ui().SetScreenSize({540, 960});
    EXPECT_NEAR(text.PreferredWidth(), layout.Width(), 1e-3f) << "canvas units whatever the screen";
}

struct Utf8Case {
    const char* Name;
    const char* Bytes;
    std::u32string Characters;
};

void PrintTo(const Utf8Case& utf8, std::ostream* out) { *out << utf8.Name; }

class TextUtf8Test : public TextTest, public ::testing::WithParamInterface<Utf8Case> {};

// The text is measured as the characters its bytes encode; a layout of those characters is the reference.
TEST_P(TextUtf8Test, ReadsTheCharactersItsBytesEncode) {
    const Utf8Case& utf8 = GetParam();
    // One replacement character per byte is what a wholly rejected input becomes. A case expecting
    // real characters must differ from that in width, because the width is the one thing compared
    // below; equal widths would let a failed decoding pass.
    const std::u32string replacements(std::string_view(utf8.Bytes).size(), U'\uFFFD');
    if (utf8.Characters != replacements)
        ASSERT_NE(WidthOf(utf8.Characters), WidthOf(replacements)) << "the case tells a misread from a read";
    Text& text = NewText(utf8.Bytes, {0, 0, 2000, 100});
    EXPECT_FLOAT_EQ(text.PreferredWidth(), WidthOf(utf8.Characters));
}

// Each byte of a malformed sequence yields its own U+FFFD, so the cut-off three bytes give three.
// ED A0 80 would encode the surrogate U+D800 and is refused, while ED 9F BF, just below that
// range, is valid. Overlong forms such as C0 AF for a slash are refused too.
INSTANTIATE_TEST_SUITE_P(
    Encodings, TextUtf8Test,
    ::testing::Values(Utf8Case{"OneByte", "Ab", U"Ab"}, Utf8Case{"TwoBytes", "\xC3\xA9", U"\u00E9"},
                      Utf8Case{"ThreeBytes", "\xE2\x82\xAC", U"\u20AC"},
                      Utf8Case{"FourBytes", "\xF0\x9D\x94\xB8", U"\U0001D538"},
                      Utf8Case{"FourBytesAmongOthers", "A\xF0\x9D\x94\xB8\xE2\x82\xAC\xC3\xA9",
                               U"A\U0001D538\u20AC\u00E9"},
                      Utf8Case{"LoneContinuationByte", "A\x80", U"A\uFFFD"},
                      Utf8Case{"FourByteSequenceCutShort", "\xF0\x9D\x94", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"OverlongThreeByteA", "\xE0\x81\x81", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"OverlongFourByteEuro", "\xF0\x82\x82\xAC", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"Surrogate", "A\xED\xA0\x80", U"A\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"LastBeforeTheSurrogates", "\xED\x9F\xBF", U"\uD7FF"}),
    [](const ::testing::TestParamInfo<Utf8Case>& test) { return std::string(test.param.Name); });

}  // namespace

}  // namespace UiTesting
