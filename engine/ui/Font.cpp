/*
 * Loads a TrueType file and packs coverage bitmaps of its glyphs into a square atlas, on shelves
 * filled left to right and stacked from row 0 up. GetGlyph asks Bake for the atlas entry, which is
 * found by character and size or else rasterised, and turns it into a quad with texture
 * coordinates. When Place finds no room, Bake grows the atlas or, at its largest, empties it, and
 * both count the generation up. The metrics are scaled from the font's own units and do not touch
 * the atlas.
 */
#include "engine/ui/Font.h"

#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"

// Private to this file: Dear ImGui links its own stb_truetype built with stb_rect_pack, whose
// packing context differs from the one this copy uses without it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Transparent pixels kept between glyphs, so filtering never blends a neighbour in.
constexpr int GLYPH_GAP = 1;
// Room for the glyphs of a game's texts at a few sizes, and their shelves, before the lists grow.
constexpr std::size_t EXPECTED_GLYPHS = 512;
constexpr std::size_t EXPECTED_SHELVES = 64;

// The size takes the low 16 bits, which is enough because GetGlyph clamps it to
// MAX_BAKED_PIXEL_SIZE: character 65 at size 32 gives 65 * 65536 + 32 = 4259872.
std::uint64_t GlyphKey(char32_t character, int pixelSize) {
    return (static_cast<std::uint64_t>(character) << 16) | static_cast<std::uint64_t>(pixelSize);
}

std::unique_ptr<Texture2D> NewAtlas(int size) {
    auto atlas = std::make_unique<Texture2D>(size, size, false, true);
    atlas->SetName("Font atlas");
    atlas->Wrap = Texture2D::WrapMode::Clamp;
    atlas->Filter = Texture2D::FilterMode::Bilinear;
    // White everywhere: only the coverage in alpha varies.
    atlas->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                            Color32(255, 255, 255, 0)));
    atlas->Apply();
    return atlas;
}

}  // namespace

struct Font::Impl {
    struct Baked {
        int X = 0, Y = 0, Width = 0, Height = 0;  // in the atlas, row 0 at the bottom
        Vector2 Min, Max;                         // around the pen point, y up
    };
    // UsedWidth includes the gap after each glyph, so it is also where the next glyph starts.
    struct Shelf {
        int Y, Height, UsedWidth;
    };

    // The stb_truetype info keeps a pointer into these bytes, so they must stay unchanged and in
    // place as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1.0f;
    int ascent = 0, descent = 0, lineGap = 0;  // font units; descent negative

    std::unique_ptr<Texture2D> atlas;
    std::uint64_t generation = 0;
    std::unordered_map<std::uint64_t, Baked> glyphs;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    // Reused by every glyph baked, so a panel's first texts cost the glyphs' entries, not buffers.
    std::vector<unsigned char> coverage;
    std::vector<Color> pixels;

    float Scale(float pixelSize) const { return pixelSize / unitsPerEm; }
    const Baked& Bake(char32_t character, int pixelSize);
    bool Place(int width, int height, int& x, int& y);
    void Grow();
    void StartOver();
};

Font::Font(const std::filesystem::path& file) : impl(std::make_unique<Impl>()) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the font file " + file.string() +
                                 " (on Debian it comes with the package fonts-dejavu-core)");
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
        throw std::runtime_error("The file " + file.string() + " holds no TrueType font");
    // The library gives the scale for an em of one pixel, so its reciprocal is the em in font
    // units: 1/2048 gives 2048.
    impl->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl->atlas = NewAtlas(INITIAL_ATLAS_SIZE);
    impl->glyphs.reserve(EXPECTED_GLYPHS);
    impl->shelves.reserve(EXPECTED_SHELVES);
}

Font::~Font() = default;

float Font::Ascent(float pixelSize) const { return static_cast<float>(impl->ascent) * impl->Scale(pixelSize); }

float Font::Descent(float pixelSize) const { return static_cast<float>(-impl->descent) * impl->Scale(pixelSize); }

float Font::LineHeight(float pixelSize) const {
    return static_cast<float>(impl->ascent - impl->descent + impl->lineGap) * impl->Scale(pixelSize);
}

float Font::Advance(char32_t character, char32_t next, float pixelSize) const {
    // A character the font lacks gives glyph 0, the font's missing-glyph shape, and is measured as
    // that.
    const int glyph = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(character));
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&impl->info, glyph, &advance, &leftBearing);
    if (next != 0)
        advance +=
            stbtt_GetGlyphKernAdvance(&impl->info, glyph, stbtt_FindGlyphIndex(&impl->info, static_cast<int>(next)));
    return static_cast<float>(advance) * impl->Scale(pixelSize);
}

Font::Glyph Font::GetGlyph(char32_t character, int pixelSize) {
    // A size of 512 is baked at 256 and stretched by 2. A size of 0 is baked at 1 and stretched by
    // 0, which leaves an empty quad.
    const int baked = std::clamp(pixelSize, 1, MAX_BAKED_PIXEL_SIZE);
    const Impl::Baked& entry = impl->Bake(character, baked);
    const float stretch = static_cast<float>(pixelSize) / static_cast<float>(baked);
    // Read after Bake, which may have replaced the atlas with a larger one.
    const float side = static_cast<float>(impl->atlas->Width());
    Glyph glyph;
    glyph.Min = entry.Min * stretch;
    glyph.Max = entry.Max * stretch;
    glyph.UvMin = {static_cast<float>(entry.X) / side, static_cast<float>(entry.Y) / side};
    glyph.UvMax = {static_cast<float>(entry.X + entry.Width) / side, static_cast<float>(entry.Y + entry.Height) / side};
    return glyph;
}

std::size_t Font::GlyphCount() const { return impl->glyphs.size(); }

const Texture2D& Font::Atlas() const { return *impl->atlas; }

std::uint64_t Font::AtlasGeneration() const { return impl->generation; }

// Adding entries to the map does not move the existing ones, so the returned reference holds until
// StartOver clears the map.
const Font::Impl::Baked& Font::Impl::Bake(char32_t character, int pixelSize) {
    const std::uint64_t key = GlyphKey(character, pixelSize);
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;

    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(character));
    const float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y down from the baseline
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    Baked baked;
    baked.Width = x1 - x0;
    baked.Height = y1 - y0;
    // Blanks such as a space are stored too, so the next request ends at the lookup above; their
    // zero box makes Glyph::Empty() true.
    if (baked.Width <= 0 || baked.Height <= 0) return glyphs.emplace(key, Baked{}).first->second;
    // Turning y up swaps the two edges: a box from y0 = -10 to y1 = 3 becomes Min.y = -3 and Max.y
    // = 10.
    baked.Min = {static_cast<float>(x0), static_cast<float>(-y1)};
    baked.Max = {static_cast<float>(x1), static_cast<float>(-y0)};
    // The loop ends for any glyph: the side doubles from 256 to 2048 in three steps, then the
    // atlas is emptied, and a failure with no glyphs left stores a blank. The new entry is added
    // only after the loop, so StartOver cannot wipe it.
    while (!Place(baked.Width, baked.Height, baked.X, baked.Y)) {
        if (atlas->Width() < MAX_ATLAS_SIZE)
            Grow();
        else if (!glyphs.empty())
            StartOver();
        else
            return glyphs.emplace(key, Baked{}).first->second;  // larger than the largest atlas
    }

    coverage.resize(static_cast<std::size_t>(baked.Width) * static_cast<std::size_t>(baked.Height));
    stbtt_MakeGlyphBitmap(&info, coverage.data(), baked.Width, baked.Height, baked.Width, scale, scale, glyph);
    pixels.resize(coverage.size());
    for (int row = 0; row < baked.Height; ++row)  // the bitmap's first row is its top
        for (int column = 0; column < baked.Width; ++column)
            pixels[static_cast<std::size_t>(row * baked.Width + column)] =
                Color(1.0f, 1.0f, 1.0f,
                      static_cast<float>(
                          coverage[static_cast<std::size_t>((baked.Height - 1 - row) * baked.Width + column)]) /
                          255.0f);
    atlas->SetPixels(baked.X, baked.Y, baked.Width, baked.Height, pixels);
    atlas->Apply();
    return glyphs.emplace(key, baked).first->second;
}

// Shelves of rows, each as high as its first glyph; a glyph goes on the first shelf it fits.
bool Font::Impl::Place(int width, int height, int& x, int& y) {
    const int side = atlas->Width();
    for (Shelf& shelf : shelves)
        if (height <= shelf.Height && shelf.UsedWidth + width + GLYPH_GAP <= side) {
            x = shelf.UsedWidth;
            y = shelf.Y;
            shelf.UsedWidth += width + GLYPH_GAP;
            return true;
        }
    // The gap counts at the far edges too: in an atlas of 256 a glyph 255 wide still fits and one
    // 256 wide does not.
    if (nextShelfY + height + GLYPH_GAP > side || width + GLYPH_GAP > side) return false;
    shelves.push_back({nextShelfY, height, width + GLYPH_GAP});
    x = 0;
    y = nextShelfY;
    nextShelfY += height + GLYPH_GAP;
    return true;
}

// Doubles the atlas; the glyphs keep their pixels, so only texture coordinates change.
void Font::Impl::Grow() {
    // The shelves stay valid, as they only gain free width on the right and the new rows lie above
    // them. An entry at X = 64 keeps it, but its texture coordinate falls from 64 / 256 = 0.25 to
    // 64 / 512 = 0.125.
    std::unique_ptr<Texture2D> larger = NewAtlas(atlas->Width() * 2);
    std::vector<Color32> grownPixels = larger->GetPixels32();
    const auto oldSide = static_cast<std::size_t>(atlas->Width());
    const auto newSide = static_cast<std::size_t>(larger->Width());
    const std::vector<Color32>& old = atlas->GetPixels32();
    for (std::size_t row = 0; row < oldSide; ++row)
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(row * oldSide), oldSide,
                    grownPixels.begin() + static_cast<std::ptrdiff_t>(row * newSide));
    larger->SetPixels32(std::move(grownPixels));
    larger->Apply();
    // Done after the copy, since old may refer to pixels of the texture that this frees.
    atlas = std::move(larger);
    ++generation;
}

void Font::Impl::StartOver() {
    const auto side = static_cast<std::size_t>(atlas->Width());
    atlas->SetPixels32(std::vector<Color32>(side * side, Color32(255, 255, 255, 0)));
    atlas->Apply();
    // Entries and shelves must go together with the pixels: an entry left behind would show
    // whatever glyph is baked over its place next.
    glyphs.clear();
    shelves.clear();
    nextShelfY = 0;
    ++generation;
}

}  // namespace Engine
