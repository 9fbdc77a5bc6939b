#pragma once

#include "game/skins/SkinTag.h"

namespace Engine {
class TrailRenderer;
}  // namespace Engine

// Skin tags for a trailrenderer from code: each finds or adds the object's skin setter and its module and
// writes the tag, which shows the active skin at once.
class TrailRendererExtensions {
public:
    static void SkinSetGradientType(Engine::TrailRenderer& component, const SkinTag& tag);
};
