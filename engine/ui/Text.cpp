#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr int OUTLINE_COPIES = 8;

// Malformed sequences (cut short, overlong, surrogates, past U+10FFFF) read as one replacement
// character per byte. Into a string whose capacity is kept, so a text that changes every frame
// (a counting score) does not allocate.
void DecodeUtf8(const std::string& bytes, std::u32string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t value = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto continuation = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (continuation & 0xC0) == 0x80;
            value = (value << 6) | (continuation & 0x3Fu);
        }
        // The shortest form only: an overlong sequence could hide a character from a check on the bytes.
        constexpr char32_t SMALLEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && value >= SMALLEST_OF_LENGTH[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        if (!valid) {
            decoded.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        decoded.push_back(value);
        i += static_cast<std::size_t>(length);
    }
}

// Rounds to whole pixels, as glyphs are baked at whole sizes: 14 at a scale of 1.25 is 17.5 and
// gives 18. Never below 1, even for a font size of 0 or less.
int PixelSize(int fontSize, float pixelScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
}

// Where the text's room lies for a layout; pixels per unit of 1 outside any canvas.
struct Room {
    Vector2 Size;
    Vector2 PixelsPerUnit{1.0f, 1.0f};
};

// The scale the objects between the text and its root canvas put on it (the root's own scale
// plays no part in the layout, see UiSystem::ChildSpace).
float ScaleBelowCanvas(const SceneObject& object) {
    float scale = 1.0f;
    float belowRoot = 1.0f;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const SceneObject& above = t->GetSceneObject();
        if (above.GetComponent<Canvas>()) belowRoot = scale;
        if (above.GetComponent<RectTransform>()) scale *= std::fabs(t->LocalScale().y);
    }
    return belowRoot;
}

// A text under a scale other than 1 (a pop-up punched or growing) is laid out as if at the nearest
// of a few scales, half an octave apart (1 among them), and drawn stretched to its own: otherwise every frame of
// the animation bakes its glyphs at a new pixel size and uploads the atlas again. At scale 1 the
// layout is the same as without it.
Vector2 LayoutPixelsPerUnit(const SceneObject& object, Vector2 pixelsPerUnit) {
    constexpr float STEPS_PER_OCTAVE = 2.0f;
    constexpr float OCTAVES = 2.0f;  // stretched beyond a quarter or four times the scale
    const float scale = ScaleBelowCanvas(object);
    if (scale == 1.0f || !(scale > 0.0f)) return pixelsPerUnit;
    const float step = Mathf::Clamp(std::round(std::log2(scale) * STEPS_PER_OCTAVE), -OCTAVES * STEPS_PER_OCTAVE,
                                    OCTAVES * STEPS_PER_OCTAVE);
    return pixelsPerUnit * (std::exp2(step / STEPS_PER_OCTAVE) / scale);
}

Room RoomOf(const Component& element) {
    const std::optional<UiSpace> space = UiSystem::Of(element.GetWorld()).SpaceOf(element.GetSceneObject());
    if (!space || space->Scale.x == 0.0f || space->Scale.y == 0.0f) return {};
    return {space->Size,
            LayoutPixelsPerUnit(element.GetSceneObject(), {std::fabs(space->Scale.x), std::fabs(space->Scale.y)})};
}

}  // namespace

// The text and its decoded characters must change together, since layout never looks at the bytes.
void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    DecodeUtf8(text, characters);
    SetVerticesDirty();
}

Font& Text::UiFont() const { return UiSystem::Of(GetWorld()).DefaultFont(); }

// Null until the first PopulateMesh has set the font.
const Texture2D* Text::MainTexture() const { return font ? &font->Atlas() : nullptr; }

// The quads hold atlas coordinates, which are stale once the atlas has moved on from the
// generation they were built at.
bool Text::MeshOutdated() const { return font && font->AtlasGeneration() != builtGeneration; }

float Text::PreferredWidth() const {
    const Room room = RoomOf(*this);
    const Font& measured = UiFont();
    const auto pixels = static_cast<float>(PixelSize(UnconstrainedSize(), room.PixelsPerUnit.y));
    // A wrap width of 0 turns wrapping off, so only line feeds end a line.
    measuring.Break(measured, characters, pixels, 0.0f);
    return measuring.Width() / room.PixelsPerUnit.x;
}

float Text::PreferredHeight() const {
    const Room room = RoomOf(*this);
    const Font& measured = UiFont();
    const auto pixels = static_cast<float>(PixelSize(UnconstrainedSize(), room.PixelsPerUnit.y));
    measuring.Break(measured, characters, pixels, WrapWidth(room.Size.x * room.PixelsPerUnit.x), noLoneWord);
    return measuring.Height(measured, pixels, lineSpacing) / room.PixelsPerUnit.y;
}

void Text::PopulateMesh(std::vector<UiVertex>& out, Vector2 size, Vector2 pixelsPerUnit) {
    font = &UiFont();
    // A glyph baked late in the text may move the atlas under the earlier ones: lay out
    // again on the moved atlas (it only grows, or starts over once).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::uint64_t generation = font->AtlasGeneration();
        out.clear();
        AddGlyphs(out, size, LayoutPixelsPerUnit(GetSceneObject(), pixelsPerUnit));
        if (font->AtlasGeneration() == generation) break;
    }
    builtGeneration = font->AtlasGeneration();
    if (outlineWidth > 0.0f && outlineColor.a > 0) AddOutline(out);
}

// A text outside any canvas is not drawn. A text that shows a number will show others (a score, a
// level): the digits too.
void Text::BakeGlyphs() {
    if (!GetWorld().GetSystem<UiSystem>()) return;
    const Room room = RoomOf(*this);
    const Vector2 box = Vector2::Scale(room.Size, room.PixelsPerUnit);
    if (!(box.x > 0.0f && box.y > 0.0f)) return;
    Font& baking = UiFont();
    const int pixelSize = PixelSize(ChooseSize(baking, box, room.PixelsPerUnit.y), room.PixelsPerUnit.y);
    for (const char32_t character : characters) baking.GetGlyph(character, pixelSize);
    BakeDigitsIfNumber(baking, pixelSize);
}

void Text::BakeDigitsIfNumber(Font& baking, int pixelSize) {
    digitsBakedAt = pixelSize;
    if (std::any_of(characters.begin(), characters.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; }))
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) baking.GetGlyph(digit, pixelSize);
}

// A binary search: a text that fits at a size fits at every smaller one.
int Text::ChooseSize(const Font& measured, Vector2 boxPixels, float pixelScale) {
    if (!bestFit) return fontSize;
    int smallest = std::min(bestFitMinSize, bestFitMaxSize);
    int largest = std::max(bestFitMinSize, bestFitMaxSize);
    while (smallest < largest) {
        const int size = smallest + (largest - smallest + 1) / 2;
        const auto pixels = static_cast<float>(PixelSize(size, pixelScale));
        layout.Break(measured, characters, pixels, WrapWidth(boxPixels.x), noLoneWord);
        if (layout.Height(measured, pixels, lineSpacing) <= boxPixels.y && layout.Width() <= boxPixels.x)
            smallest = size;
        else
            largest = size - 1;
    }
    return smallest;
}

void Text::AddGlyphs(std::vector<UiVertex>& out, Vector2 size, Vector2 pixelsPerUnit) {
    const Vector2 box = Vector2::Scale(size, pixelsPerUnit);
    bestFitSize = ChooseSize(*font, box, pixelsPerUnit.y);
    const int pixelSize = PixelSize(bestFitSize, pixelsPerUnit.y);
    // A counter laid out at a new size (pulsed through a scale step) bakes its other digits with it,
    // not one at each later count.
    if (pixelSize != digitsBakedAt) BakeDigitsIfNumber(*font, pixelSize);
    const auto pixels = static_cast<float>(pixelSize);
    layout.Break(*font, characters, pixels, WrapWidth(box.x), noLoneWord);

    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float height = layout.Height(*font, pixels, lineSpacing);
    const float top = row == 0 ? box.y : row == 1 ? (box.y + height) * 0.5f : height;
    const float pitch = font->LineHeight(pixels) * lineSpacing;
    float baseline = top - font->Ascent(pixels);
    for (const TextLayout::Line& line : layout.Lines()) {
        float pen = column == 0 ? 0.0f : column == 1 ? (box.x - line.Width) * 0.5f : box.x - line.Width;
        for (std::size_t at = line.First; at < line.End; ++at) {
            const char32_t character = characters[at];
            const Font::Glyph glyph = font->GetGlyph(character, pixelSize);
            if (!glyph.Empty()) {
                // Whole pixels from the rectangle's corner, which the UI draws on a whole pixel.
                const Vector2 origin{std::round(pen), std::round(baseline)};
                AddQuad(out, Vector2::Scale(origin + glyph.Min, {1.0f / pixelsPerUnit.x, 1.0f / pixelsPerUnit.y}),
                        Vector2::Scale(origin + glyph.Max, {1.0f / pixelsPerUnit.x, 1.0f / pixelsPerUnit.y}),
                        glyph.UvMin, glyph.UvMax);
            }
            pen += font->Advance(character, at + 1 < line.End ? characters[at + 1] : 0, pixels);
        }
        baseline -= pitch;
    }
}

// Eight shifted copies of the glyphs go first, so the glyphs themselves lie on top. The copies
// overlap under the glyph, so a fading text fades each copy by the share that leaves the
// stack as opaque as the text: faded copies at the text's own alpha would pile up into a dark
// blot that the glyph, fading too, no longer covers.
void Text::AddOutline(std::vector<UiVertex>& out) const {
    const std::size_t count = out.size();
    out.resize(count * (OUTLINE_COPIES + 1));
    std::copy_n(out.begin(), count, out.begin() + static_cast<std::ptrdiff_t>(count * OUTLINE_COPIES));
    const float textAlpha = Mathf::Clamp01(GetColor().a);
    const float copyShare = 1.0f - std::pow(1.0f - textAlpha, 1.0f / OUTLINE_COPIES);
    Color32 vertexColor = outlineColor;
    vertexColor.a = static_cast<std::uint8_t>(std::lround(vertexColor.a * copyShare));
    for (int copy = 0; copy < OUTLINE_COPIES; ++copy) {
        const float angle = static_cast<float>(copy) * 2.0f * Mathf::PI / OUTLINE_COPIES;
        const Vector3 shift{outlineWidth * std::cos(angle), outlineWidth * std::sin(angle), 0.0f};
        for (std::size_t i = 0; i < count; ++i) {
            UiVertex& vertex = out[static_cast<std::size_t>(copy) * count + i];
            vertex = out[count * OUTLINE_COPIES + i];
            vertex.Position += shift;
            vertex.Color = vertexColor;
        }
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("FontSize", fontSize);
    v.Enum("Alignment", alignment,
           {{"UpperLeft", static_cast<int>(Anchor::UpperLeft)},
            {"UpperCenter", static_cast<int>(Anchor::UpperCenter)},
            {"UpperRight", static_cast<int>(Anchor::UpperRight)},
            {"MiddleLeft", static_cast<int>(Anchor::MiddleLeft)},
            {"MiddleCenter", static_cast<int>(Anchor::MiddleCenter)},
            {"MiddleRight", static_cast<int>(Anchor::MiddleRight)},
            {"LowerLeft", static_cast<int>(Anchor::LowerLeft)},
            {"LowerCenter", static_cast<int>(Anchor::LowerCenter)},
            {"LowerRight", static_cast<int>(Anchor::LowerRight)}});
    v.Field("LineSpacing", lineSpacing);
    v.Field("Wrap", wrap);
    v.Field("NoLoneWord", noLoneWord);
    v.Field("BestFit", bestFit);
    v.Field("BestFitMinSize", bestFitMinSize);
    v.Field("BestFitMaxSize", bestFitMaxSize);
    v.Field("OutlineColor", outlineColor);
    v.Field("OutlineWidth", outlineWidth);
    DecodeUtf8(text, characters);  // content writes the text directly
}

}  // namespace Engine
