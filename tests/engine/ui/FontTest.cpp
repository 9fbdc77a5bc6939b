/*
 * Checks that a font loads or refuses its file, measures text, and bakes glyphs on demand into an
 * atlas texture that grows and finally starts over. Two counters expose the atlas's state: its
 * revision rises when new pixels are written, and its generation changes when the atlas grows or
 * starts over. Texture coordinates obtained before a generation change no longer fit the atlas, so
 * glyphs are fetched again after it.
 */
#include "support/TestWorld.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace UiTesting {

namespace {

using Engine::Font;

// The coverage summed over a glyph's block of the atlas.
long Coverage(const Font& font, const Font::Glyph& glyph) {
    const Engine::Texture2D& atlas = font.Atlas();
    // Texture coordinates times the atlas size give texel edges; adding 0.5 before the cast rounds
    // to the nearest one, so a product of 63.9999 becomes 64 and not 63.
    const int x0 = static_cast<int>(glyph.UvMin.x * static_cast<float>(atlas.Width()) + 0.5f);
    const int y0 = static_cast<int>(glyph.UvMin.y * static_cast<float>(atlas.Height()) + 0.5f);
    const int x1 = static_cast<int>(glyph.UvMax.x * static_cast<float>(atlas.Width()) + 0.5f);
    const int y1 = static_cast<int>(glyph.UvMax.y * static_cast<float>(atlas.Height()) + 0.5f);
    long sum = 0;
    // The upper edges are exclusive, which keeps neighbouring glyphs out of the sum.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += atlas.GetPixels32()[static_cast<std::size_t>(y * atlas.Width() + x)].a;
    return sum;
}

class FontTest : public ::testing::Test {
protected:
    Font font{Font::DEFAULT_FONT_FILE};
};

TEST_F(FontTest, AFileThatIsMissingOrNoFontIsRefusedByName) {
    try {
        Font missing("/nonexistent/Missing.ttf");
        FAIL() << "loaded a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/Missing.ttf"), std::string::npos) << error.what();
    }
    Testing::TemporaryFolder folder;
    // The extension looks right, so it is the content that must cause the refusal.
    const auto notAFont = folder.Write("Notes.ttf", "these are not the glyphs you are looking for");
    try {
        Font bad(notAFont);
        FAIL() << "loaded a text file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(notAFont.string()), std::string::npos) << error.what();
    }
}

TEST_F(FontTest, MetricsScaleWithThePixelSize) {
    EXPECT_GT(font.Ascent(20), 0.0f);
    EXPECT_GT(font.Descent(20), 0.0f);
    EXPECT_GE(font.LineHeight(20), font.Ascent(20) + font.Descent(20));
    EXPECT_NEAR(font.Ascent(40) + font.Descent(40), 40.0f * 1.16f, 1.0f) << "DejaVu Sans: 1.16 em from top to bottom";
    // The second argument is the neighbouring character used for kerning, with 0 for none.
    EXPECT_FLOAT_EQ(font.Advance(U'W', 0, 40), 2.0f * font.Advance(U'W', 0, 20));
    EXPECT_GT(font.Advance(U'W', 0, 20), font.Advance(U'i', 0, 20));
    EXPECT_LT(font.Advance(U'A', U'V', 40), font.Advance(U'A', 0, 40)) << "A and V kern together";
}

TEST_F(FontTest, BakesAGlyphOnFirstUseAndFindsItAgain) {
    const std::uint64_t revision = font.Atlas().Revision();
    const Font::Glyph a = font.GetGlyph(U'A', 32);
    EXPECT_FALSE(a.Empty());
    EXPECT_NEAR(a.Max.y - a.Min.y, 32.0f * 0.73f, 2.0f) << "a capital stands about 0.73 em";
    EXPECT_NEAR(a.Min.y, 0.0f, 1.0f) << "on the baseline";
    EXPECT_GT(Coverage(font, a), 0);
    EXPECT_GT(font.Atlas().Revision(), revision) << "the new pixels wait for upload";

    // Read again after the first bake, so that the next check sees only what the repeated lookup
    // does.
    const std::uint64_t baked = font.Atlas().Revision();
    const Font::Glyph again = font.GetGlyph(U'A', 32);
    EXPECT_EQ(again.UvMin, a.UvMin);
    EXPECT_EQ(font.Atlas().Revision(), baked) << "nothing new to upload";
    EXPECT_TRUE(font.GetGlyph(U' ', 32).Empty());
    EXPECT_NE(font.GetGlyph(U'A', 33).UvMin, a.UvMin) << "each pixel size has its own glyphs";
}

TEST_F(FontTest, AFullAtlasDoublesKeepingItsGlyphsThenStartsOverAtItsLargestSize) {
    // Held by value, so these coordinates still describe the first atlas after it has been
    // replaced.
    const Font::Glyph first = font.GetGlyph(U'B', 120);
    const long firstCoverage = Coverage(font, first);
    const Engine::Texture2D* initial = &font.Atlas();
    char32_t next = U'C';
    while (font.AtlasGeneration() == 0) font.GetGlyph(next++, 120);

    EXPECT_EQ(font.Atlas().Width(), 2 * Font::INITIAL_ATLAS_SIZE);
    // Growing makes a new texture object, so a pointer to the atlas must not be kept across it.
    EXPECT_NE(&font.Atlas(), initial);
    const Font::Glyph moved = font.GetGlyph(U'B', 120);
    // The glyph keeps its pixel position while the width doubles, so its coordinate halves.
    EXPECT_FLOAT_EQ(moved.UvMin.x, first.UvMin.x / 2.0f) << "same pixels, a larger texture";
    EXPECT_EQ(Coverage(font, moved), firstCoverage);

    // Capitals at ever new sizes, so every one is baked anew.
    int baked = 0;
    // Each run of 26 calls goes through the alphabet at one size, then the size rises by one: call
    // 27, counting from 0, bakes B at 101. The limit of 4000 in the loops below keeps a faulty
    // atlas from hanging the test.
    const auto bakeAnother = [&] {
        font.GetGlyph(static_cast<char32_t>(U'A' + baked % 26), 100 + baked / 26);
        ++baked;
    };
    while (font.Atlas().Width() < Font::MAX_ATLAS_SIZE && baked < 4000) bakeAnother();
    // The atlas is at its largest now, so the next change of generation can only be a start over.
    const std::uint64_t atLargest = font.AtlasGeneration();
    while (font.AtlasGeneration() == atLargest && baked < 4000) bakeAnother();
    ASSERT_LT(baked, 4000);
    EXPECT_EQ(font.Atlas().Width(), Font::MAX_ATLAS_SIZE) << "it never grows past its largest size";
    const Font::Glyph afresh = font.GetGlyph(U'B', 120);
    EXPECT_EQ(Coverage(font, afresh), firstCoverage) << "baked again after the start over";
}

}  // namespace

}  // namespace UiTesting
