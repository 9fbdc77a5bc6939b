#pragma once

#include "game/skins/SkinTag.h"

namespace Engine {
class Camera;
}  // namespace Engine

// Skin tags for a camera from code: each finds or adds the object's skin setter and its module and
// writes the tag, which shows the active skin at once.
class CameraExtensions {
public:
    static void SkinSetBackgroundColorType(Engine::Camera& component, const SkinTag& tag);
};
