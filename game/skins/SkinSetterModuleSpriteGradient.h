#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/skins/SkinSetterModule.h"

// Writes the end colours of a gradient-shaded sprite into its own material instance.
class SkinSetterModuleSpriteGradient final : public SkinSetterModule<Engine::SpriteRenderer> {
public:
    static constexpr const char* TOP_COLOR_PROPERTY = "_TopColor";
    static constexpr const char* BOTTOM_COLOR_PROPERTY = "_BottomColor";

    const SkinTag& GradientType() const { return gradientType; }
    // Re-applies the active skin.
    void SetGradientType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    SkinTag gradientType = SkinTag::NotSetGradient;
};
