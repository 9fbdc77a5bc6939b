#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/skins/SkinSetterModule.h"

// Writes a particle system's start colour and its colour gradients over lifetime and by speed,
// without switching those settings on or off.
class SkinSetterModuleParticleSystem final : public SkinSetterModule<Engine::ParticleSystem> {
public:
    const SkinTag& StartColorType() const { return startColorType; }
    // Re-applies the active skin.
    void SetStartColorType(SkinTag value);
    const SkinTag& GradientColorOverLifetimeType() const { return gradientColorOverLifetimeType; }
    // Re-applies the active skin.
    void SetGradientColorOverLifetimeType(SkinTag value);
    const SkinTag& GradientColorBySpeedType() const { return gradientColorBySpeedType; }
    // Re-applies the active skin.
    void SetGradientColorBySpeedType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    SkinTag startColorType = SkinTag::NotSetColor;
    SkinTag gradientColorOverLifetimeType = SkinTag::NotSetGradient;
    SkinTag gradientColorBySpeedType = SkinTag::NotSetGradient;
};
