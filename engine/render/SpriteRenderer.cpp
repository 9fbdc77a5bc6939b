/*
 * Adds the sprite and its colour to the reflected fields, after the materials that the base class
 * handles.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(Engine::SpriteRenderer);

namespace Engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
}

}  // namespace Engine
