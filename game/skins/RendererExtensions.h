#pragma once

#include "game/skins/SkinTag.h"

namespace Engine {
class Renderer;
}  // namespace Engine

// Skin tags for a renderer from code: each finds or adds the object's skin setter and its module and
// writes the tag, which shows the active skin at once.
class RendererExtensions {
public:
    static void SkinSetBaseColorType(Engine::Renderer& component, const SkinTag& tag);
    static void SkinSetEmissionColorType(Engine::Renderer& component, const SkinTag& tag);
};
