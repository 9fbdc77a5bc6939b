/*
 * Colours a particle system from three independent tags: a start colour, a gradient over lifetime
 * and a gradient by speed. Each tag setter stores its value and re-applies the active skin;
 * SetSkinInternal then writes just the parts whose tags pass ValidateSet.
 */
#include "game/skins/SkinSetterModuleParticleSystem.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleParticleSystem::SetStartColorType(SkinTag value) {
    startColorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleParticleSystem::SetGradientColorOverLifetimeType(SkinTag value) {
    gradientColorOverLifetimeType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleParticleSystem::SetGradientColorBySpeedType(SkinTag value) {
    gradientColorBySpeedType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleParticleSystem::SetSkinInternal(const Skin& skin) {
    Engine::ParticleSystem* particles = Target();
    if (!particles) return;
    // Every part has its own check: with only the start colour tagged, both gradients keep their
    // present values.
    if (ValidateSet(startColorType)) particles->StartColor = skin.GetColor(startColorType);
    // The check must come first, because the result of GetGradient is dereferenced.
    if (ValidateSet(gradientColorOverLifetimeType))
        particles->ColorOverLifetime = *skin.GetGradient(gradientColorOverLifetimeType);
    if (ValidateSet(gradientColorBySpeedType)) particles->ColorBySpeed = *skin.GetGradient(gradientColorBySpeedType);
}

void SkinSetterModuleParticleSystem::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("startColorType", startColorType);
    visitor.Field("gradientColorOverLifetimeType", gradientColorOverLifetimeType);
    visitor.Field("gradientColorBySpeedType", gradientColorBySpeedType);
}
