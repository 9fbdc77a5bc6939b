#pragma once

#include "engine/core/Color32.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>

namespace Engine {

class Font;

// A UI text in its rectangle, in the graphic's colour, in the UI's font (see
// UiSystem::DefaultFont). Lines wrap at the rectangle's width (unless wrapping is off: then
// only at line feeds) and keep their alignment inside it; a text taller than its rectangle
// runs over it. Sizes are in canvas units; the glyphs are baked at the screen pixels they
// cover, so texts stay sharp at any canvas scale. A text under a scale of its own (or of a parent
// below the canvas) other than 1 is baked at the nearest of a few sizes and drawn stretched, so an
// animated scale stops baking once it has been through them.
//
// With best fit the layout picks the largest whole font size between the two limits at
// which the wrapped text fits the rectangle, its longest line within the width (the smaller
// limit when none fits), and FontSize is not used. With an outline width above 0 each glyph is drawn first eight
// times in the outline colour, shifted that far around it; at 0 (the default) the outline
// colour draws nothing.
//
// Every setter marks the text dirty when the value changes.
class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    // UTF-8; a line feed starts a new line.
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { SetDirtyIfChanged(fontSize, value); }
    Anchor Alignment() const { return alignment; }
    void SetAlignment(Anchor value) { SetDirtyIfChanged(alignment, value); }
    // Line heights from one baseline to the next.
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { SetDirtyIfChanged(lineSpacing, value); }
    bool Wraps() const { return wrap; }
    void SetWraps(bool value) { SetDirtyIfChanged(wrap, value); }
    // A wrapped paragraph never ends on a line of one word (TextLayout's noLoneWord).
    bool NoLoneWord() const { return noLoneWord; }
    void SetNoLoneWord(bool value) { SetDirtyIfChanged(noLoneWord, value); }
    bool BestFit() const { return bestFit; }
    void SetBestFit(bool value) { SetDirtyIfChanged(bestFit, value); }
    int BestFitMinSize() const { return bestFitMinSize; }
    void SetBestFitMinSize(int value) { SetDirtyIfChanged(bestFitMinSize, value); }
    int BestFitMaxSize() const { return bestFitMaxSize; }
    void SetBestFitMaxSize(int value) { SetDirtyIfChanged(bestFitMaxSize, value); }
    Color32 OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Color32 value) { SetDirtyIfChanged(outlineColor, value); }
    // Canvas units.
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float value) { SetDirtyIfChanged(outlineWidth, value); }

    // The font size of the latest layout: the one best fit chose, or FontSize (also
    // before the first layout).
    int BestFitSize() const { return font ? bestFitSize : fontSize; }

    const Texture2D* MainTexture() const override;
    bool MainTextureIsAlphaOnly() const override { return true; }
    bool SnapsToPixels() const override { return true; }
    // Unwrapped, at FontSize (the largest best-fit size with best fit).
    float PreferredWidth() const override;
    // Wrapped at the rectangle's width, at the same size.
    float PreferredHeight() const override;

    // Bakes the glyphs it will be drawn with at the size its room gives now (and the digits, when
    // it shows a number), so that a panel opening later does not bake them in its first frame.
    void BakeGlyphs();

    void Reflect(FieldVisitor& v) override;

protected:
    void PopulateMesh(std::vector<UiVertex>& vertices, Vector2 size, Vector2 pixelsPerUnit) override;
    bool MeshOutdated() const override;

private:
    // Lays out and appends the glyphs; may grow the font's atlas.
    void AddGlyphs(std::vector<UiVertex>& vertices, Vector2 size, Vector2 pixelsPerUnit);
    void AddOutline(std::vector<UiVertex>& vertices) const;
    // When the text shows a number: the digits at that size, for the counts to come.
    void BakeDigitsIfNumber(Engine::Font& baking, int pixelSize);
    int ChooseSize(const Engine::Font& measured, Vector2 boxPixels, float pixelScale);
    // The size preferred sizes are measured at.
    int UnconstrainedSize() const { return bestFit ? bestFitMaxSize : fontSize; }
    // What layout breaks lines at for a box that many pixels wide: nothing when not wrapping.
    float WrapWidth(float boxPixels) const { return wrap ? boxPixels : 0.0f; }
    Engine::Font& UiFont() const;

    std::string text;
    std::u32string characters;
    int fontSize = 14;
    Anchor alignment = Anchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool noLoneWord = false;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    Color32 outlineColor{0, 0, 0, 255};
    float outlineWidth = 0.0f;

    int bestFitSize = 0;
    Engine::Font* font = nullptr;  // the font of the latest layout
    std::uint64_t builtGeneration = 0;
    int digitsBakedAt = 0;
    TextLayout layout;
    // For the preferred sizes, kept so that measuring a changed text allocates nothing.
    mutable TextLayout measuring;
};

}  // namespace Engine
