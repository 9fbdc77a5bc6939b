/*
 * Adds the sprite and its tint to the fields that the base Renderer reflects.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"

namespace Engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
}

}  // namespace Engine
