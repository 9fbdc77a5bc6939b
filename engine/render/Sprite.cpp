/*
 * Builds and validates sprites. The constructor and loading share one check, OnLoaded, which needs
 * the fields to be filled in first and may replace the rectangle.
 */
#include "engine/render/Sprite.h"

#include "engine/core/FieldVisitor.h"

#include <stdexcept>
#include <string>

namespace Engine {

Sprite::Sprite(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture(std::move(texture)), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit) {
    OnLoaded();
}

void Sprite::Reflect(FieldVisitor& v) {
    v.Field("texture", texture);
    v.Field("rect", rect);
    v.Field("pivot", pivot);
    v.Field("pixelsPerUnit", pixelsPerUnit);
}

void Sprite::OnLoaded() {
    if (!texture) throw std::invalid_argument("A sprite needs a texture");
    // Only a rectangle with both sides zero means the whole texture, and its x and y are then
    // discarded. One of 0 x 32 is left as it is and rejected below.
    if (rect.width == 0 && rect.height == 0)
        rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Touching the far edge is allowed: on a texture 256 wide, x 192 with width 64 passes and
    // width 65 throws.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > static_cast<float>(texture->Width()) ||
        rect.y + rect.height > static_cast<float>(texture->Height()))
        throw std::invalid_argument("The rectangle " + rect.ToString() + " does not lie inside the texture '" +
                                    texture->GetName() + "' of " + std::to_string(texture->Width()) + " x " +
                                    std::to_string(texture->Height()));
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Pixels per unit must be above 0");
}

}  // namespace Engine
