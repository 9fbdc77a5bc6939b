/*
 * Declares a skin setter that holds one gradient tag and applies it to its target trail.
 */
#pragma once

#include "engine/render/TrailRenderer.h"
#include "game/skins/SkinSetterModule.h"

// Writes a trail's colour gradient.
class SkinSetterModuleTrailRenderer final : public SkinSetterModule<Engine::TrailRenderer> {
public:
    const SkinTag& GradientType() const { return gradientType; }
    // Re-applies the active skin.
    void SetGradientType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    // Holds the not-set tag of the gradient kind until SetGradientType or Reflect replaces it.
    SkinTag gradientType = SkinTag::NotSetGradient;
};
