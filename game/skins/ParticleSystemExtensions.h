#pragma once

#include "game/skins/SkinTag.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

// Skin tags for a particle system from code: each finds or adds the object's skin setter and its module and
// writes the tag, which shows the active skin at once.
class ParticleSystemExtensions {
public:
    static void SkinSetStartColorType(Engine::ParticleSystem& component, const SkinTag& tag);
    static void SkinSetGradientColorOverLifetimeType(Engine::ParticleSystem& component, const SkinTag& tag);
    static void SkinSetGradientColorBySpeedType(Engine::ParticleSystem& component, const SkinTag& tag);
};
