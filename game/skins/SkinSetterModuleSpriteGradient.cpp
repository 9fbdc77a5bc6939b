/*
 * Paints a sprite's top and bottom shader colours from the two ends of a skin gradient. Changing
 * the gradient tag re-applies the active skin.
 */
#include "game/skins/SkinSetterModuleSpriteGradient.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "game/skins/Skin.h"

void SkinSetterModuleSpriteGradient::SetGradientType(SkinTag value) {
    gradientType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleSpriteGradient::SetSkinInternal(const Skin& skin) {
    Engine::SpriteRenderer* sprite = Target();
    // ValidateSet has to pass before the result of GetGradient is dereferenced below.
    if (!sprite || !ValidateSet(gradientType) || !sprite->SharedMaterial()) return;
    // The stored end keys, not evaluations: a one-key gradient paints both ends alike.
    const std::vector<Engine::GradientColorKey>& keys = skin.GetGradient(gradientType)->ColorKeys();
    // Calling front() or back() on an empty vector is undefined, so a gradient without keys
    // changes nothing.
    if (keys.empty()) return;
    Engine::Material& material = sprite->Material();
    // Keys of red, green and blue give a red top and a blue bottom; the green is not used.
    material.SetColor(TOP_COLOR_PROPERTY, keys.front().Color);
    material.SetColor(BOTTOM_COLOR_PROPERTY, keys.back().Color);
}

void SkinSetterModuleSpriteGradient::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("gradientType", gradientType);
}
