#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

// A UI picture: a sprite stretched over the rectangle, or a plain colour without one.
// A filled image shows only the part given by its fill amount. Every setter marks the
// image dirty when the value changes.
//
// Without a sprite the colour may be drawn as a rounded box (corner radius, canvas units) with a
// border inside its edge and a soft shadow under it, offset and blurred; a linear fill rounds
// the part it shows. The box is computed per pixel, so a button or a panel needs no texture
// and stays in the UI's one batch.
class Image : public Graphic {
public:
    enum class Kind { Simple, Filled };
    enum class Fill {
        // Origin 0 fills from the left, 1 from the right.
        Horizontal,
        // Origin 0 fills from the bottom, 1 from the top.
        Vertical,
        // A full turn around the centre; origin 0 starts at the bottom, 1 right, 2 top, 3 left.
        Radial360,
    };

    // Canvas units per sprite pixel are 100 / the sprite's pixels per unit.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

    Kind Type() const { return type; }
    void SetType(Kind value) { SetDirtyIfChanged(type, value); }
    Fill FillMethod() const { return fillMethod; }
    void SetFillMethod(Fill value) { SetDirtyIfChanged(fillMethod, value); }
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { SetDirtyIfChanged(fillOrigin, value); }
    // Radial fills only.
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { SetDirtyIfChanged(fillClockwise, value); }

    // None: a plain rectangle in the colour.
    const Ref<Engine::Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ref<Engine::Sprite> value);
    // The shown part of a filled image, 0..1.
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value) { SetDirtyIfChanged(cornerRadius, value); }
    float BorderWidth() const { return borderWidth; }
    void SetBorderWidth(float value) { SetDirtyIfChanged(borderWidth, value); }
    Color BorderColor() const { return borderColor; }
    void SetBorderColor(Color value) { SetDirtyIfChanged(borderColor, value); }
    // No shadow while its colour is clear.
    Color ShadowColor() const { return shadowColor; }
    void SetShadowColor(Color value) { SetDirtyIfChanged(shadowColor, value); }
    Vector2 ShadowOffset() const { return shadowOffset; }
    void SetShadowOffset(Vector2 value) { SetDirtyIfChanged(shadowOffset, value); }
    float ShadowBlur() const { return shadowBlur; }
    void SetShadowBlur(float value) { SetDirtyIfChanged(shadowBlur, value); }

    const Texture2D* MainTexture() const override;
    // The sprite's size in canvas units; 0 without a sprite.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Reflect(FieldVisitor& v) override;

protected:
    void PopulateMesh(std::vector<UiVertex>& vertices, Vector2 size, Vector2 pixelsPerUnit) override;

private:
    // Texture coordinates of the sprite's corners: the whole texture without one.
    void SpriteUv(Vector2& uvMin, Vector2& uvMax) const;
    void AddRadialFill(std::vector<UiVertex>& vertices, Vector2 size, Vector2 uvMin, Vector2 uvMax) const;
    bool DrawnAsShape() const;
    // The rounded box over [min, max] with its shadow and border.
    void AddShape(std::vector<UiVertex>& vertices, Vector2 min, Vector2 max, Vector2 pixelsPerUnit) const;

    Kind type = Kind::Simple;
    Fill fillMethod = Fill::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    Ref<Engine::Sprite> sprite;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    Color borderColor = Color::Black();
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 shadowOffset{0.0f, -8.0f};
    float shadowBlur = 12.0f;
};

}  // namespace Engine
