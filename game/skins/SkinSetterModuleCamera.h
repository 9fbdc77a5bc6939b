#pragma once

#include "engine/render/Camera.h"
#include "game/skins/SkinSetterModule.h"

// Writes a camera's background colour and, when a gradient tag is set, its sky: the gradient's
// start at the bottom of the screen, its end at the top.
class SkinSetterModuleCamera final : public SkinSetterModule<Engine::Camera> {
public:
    const SkinTag& BackgroundColorType() const { return backgroundColorType; }
    // Re-applies the active skin.
    void SetBackgroundColorType(SkinTag value);
    const SkinTag& SkyGradientType() const { return skyGradientType; }
    // Re-applies the active skin.
    void SetSkyGradientType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    // Reached through SetSkin, which has already checked the setter.
    void SetSkinInternal(const Skin& skin) override;

private:
    SkinTag backgroundColorType = SkinTag::NotSetColor;
    SkinTag skyGradientType = SkinTag::NotSetGradient;
};
