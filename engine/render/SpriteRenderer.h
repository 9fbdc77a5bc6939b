#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <utility>

namespace Engine {

class Sprite;

// Draws a sprite in the world, tinted by a colour, with the renderer's materials
// (a gradient-shaded sprite names a material of the gradient shader).
class SpriteRenderer : public Renderer {
public:
    // Also none: nothing is drawn.
    const Ref<Engine::Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ref<Engine::Sprite> value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    void Reflect(FieldVisitor& v) override;

private:
    Ref<Engine::Sprite> sprite;
    Color color = Color::White();
};

}  // namespace Engine
