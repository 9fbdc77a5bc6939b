/*
 * Colours a UI graphic by tag; a new tag takes effect without waiting for a skin change.
 */
#include "game/skins/SkinSetterModuleGraphic.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleGraphic::SetColorType(SkinTag value) {
    colorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleGraphic::SetSkinInternal(const Skin& skin) {
    Engine::Graphic* graphic = Target();
    // A tag that passes ValidateSet but is missing from the skin gives transparent black.
    if (graphic && ValidateSet(colorType)) graphic->SetColor(skin.GetColor(colorType));
}

void SkinSetterModuleGraphic::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("colorType", colorType);
}
