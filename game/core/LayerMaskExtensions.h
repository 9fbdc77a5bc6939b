#pragma once

#include "engine/core/LayerMask.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace Varidezeroz::Assistance {

// Membership tests that count a layer only when the intersection is positive as a signed
// 32-bit value: layer 31 alone is never found. Engine::LayerMask::Contains is the plain bit test.
class LayerMaskExtensions {
public:
    static bool Contains(Engine::LayerMask mask, int layer);
    static bool Contains(Engine::LayerMask mask, const Engine::SceneObject& sceneObject);
    static bool Contains(Engine::LayerMask mask, const Engine::Component& component);
    static bool Contains(Engine::LayerMask mask, Engine::LayerMask other);
};

}  // namespace Varidezeroz::Assistance
