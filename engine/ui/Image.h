#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <utility>

namespace Engine {

class Sprite;

// A UI picture: a sprite stretched over the rectangle, or a plain colour without one.
// A filled image shows only the part given by its fill amount.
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

    Kind Type = Kind::Simple;
    Fill FillMethod = Fill::Horizontal;
    int FillOrigin = 0;
    // Radial fills only.
    bool FillClockwise = true;

    // None: a plain rectangle in the colour.
    const Ref<Engine::Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ref<Engine::Sprite> value) { sprite = std::move(value); }
    // The shown part of a filled image, 0..1.
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    void Reflect(FieldVisitor& v) override;

private:
    Ref<Engine::Sprite> sprite;
    float fillAmount = 1.0f;
};

}  // namespace Engine
