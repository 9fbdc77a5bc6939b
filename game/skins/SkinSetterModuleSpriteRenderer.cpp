/*
 * Gives a sprite renderer its image and its tint from two separate tags. Setting either tag
 * re-applies the active skin, which writes both parts again, each only if its own tag passes
 * ValidateSet.
 */
#include "game/skins/SkinSetterModuleSpriteRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleSpriteRenderer::SetSpriteType(SkinTag value) {
    spriteType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleSpriteRenderer::SetColorType(SkinTag value) {
    colorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleSpriteRenderer::SetSkinInternal(const Skin& skin) {
    Engine::SpriteRenderer* sprite = Target();
    if (!sprite) return;
    // A skin without the sprite clears it: blended skins carry none.
    if (ValidateSet(spriteType)) sprite->SetSprite(skin.GetSprite(spriteType));
    // Checked apart from the sprite, so a renderer with only a sprite tag keeps the tint it
    // already has.
    if (ValidateSet(colorType)) sprite->SetColor(skin.GetColor(colorType));
}

void SkinSetterModuleSpriteRenderer::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("spriteType", spriteType);
    visitor.Field("colorType", colorType);
}
