#pragma once

#include "game/skins/SkinTag.h"

namespace Engine {
class Text;
}  // namespace Engine

// Skin tags for a text from code: each finds or adds the object's skin setter and its module and
// writes the tag, which shows the active skin at once.
class TextExtensions {
public:
    static void SkinSetOutlineColorType(Engine::Text& component, const SkinTag& tag);
};
