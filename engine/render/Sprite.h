#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// A rectangle of a texture in pixels, with a pivot (0..1 of the rectangle) and the
// number of pixels per world unit.
class Sprite final : public DataAsset {
public:
    Sprite() = default;
    // A zero-sized rectangle takes the whole texture.
    Sprite(Ref<Texture2D> texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const Ref<Texture2D>& Texture() const { return texture; }
    const Rect& TextureRect() const { return rect; }
    const Vector2& Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }

    void Reflect(FieldVisitor& v) override;
    // Checks the rectangle against the texture; throws std::invalid_argument.
    void OnLoaded() override;

private:
    Ref<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace Engine
