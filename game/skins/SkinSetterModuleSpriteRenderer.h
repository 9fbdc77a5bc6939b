#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/skins/SkinSetterModule.h"

// Writes a sprite renderer's sprite and tint.
class SkinSetterModuleSpriteRenderer final : public SkinSetterModule<Engine::SpriteRenderer> {
public:
    const SkinTag& SpriteType() const { return spriteType; }
    // Re-applies the active skin.
    void SetSpriteType(SkinTag value);
    const SkinTag& ColorType() const { return colorType; }
    // Re-applies the active skin.
    void SetColorType(SkinTag value);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void SetSkinInternal(const Skin& skin) override;

private:
    SkinTag spriteType = SkinTag::NotSetSprite;
    SkinTag colorType = SkinTag::NotSetColor;
};
