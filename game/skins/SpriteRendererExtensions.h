#pragma once

#include "game/skins/SkinTag.h"

namespace Engine {
class SpriteRenderer;
}  // namespace Engine

// Skin tags for a spriterenderer from code: each finds or adds the object's skin setter and its module and
// writes the tag, which shows the active skin at once.
class SpriteRendererExtensions {
public:
    static void SkinSetColorType(Engine::SpriteRenderer& component, const SkinTag& tag);
    static void SkinSetSpriteType(Engine::SpriteRenderer& component, const SkinTag& tag);
};
