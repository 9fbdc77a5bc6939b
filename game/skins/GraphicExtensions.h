#pragma once

#include "game/skins/SkinTag.h"

namespace Engine {
class Graphic;
}  // namespace Engine

// Skin tags for a graphic from code: each finds or adds the object's skin setter and its module and
// writes the tag, which shows the active skin at once.
class GraphicExtensions {
public:
    static void SkinSetColorType(Engine::Graphic& component, const SkinTag& tag);
};
