/*
 * Holds the tag that picks a camera's background colour, while SkinSetterModule supplies the
 * target, the subscription and the level's skin.
 */
#pragma once

#include "engine/render/Camera.h"
#include "game/skins/SkinSetterModule.h"

// Writes a camera's background colour.
class SkinSetterModuleCamera final : public SkinSetterModule<Engine::Camera> {
public:
    const SkinTag& BackgroundColorType() const { return backgroundColorType; }
    // Re-applies the active skin.
    void SetBackgroundColorType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    // Reached through SetSkin, which has already checked the setter.
    void SetSkinInternal(const Skin& skin) override;

private:
    SkinTag backgroundColorType = SkinTag::NotSetColor;
};
