/*
 * Colours a light from a skin: one tag picks the colour, and changing that tag re-applies the
 * active skin.
 */
#include "game/skins/SkinSetterModuleLight.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleLight::SetColorType(SkinTag value) {
    colorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleLight::SetSkinInternal(const Skin& skin) {
    Engine::Light* light = Target();
    // A missing light or a tag that fails ValidateSet leaves the colour as it was.
    if (light && ValidateSet(colorType)) light->SetColor(skin.GetColor(colorType));
}

void SkinSetterModuleLight::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("colorType", colorType);
}
