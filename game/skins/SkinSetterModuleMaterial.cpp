/*
 * Feeds two colour tags, held in one slots object, to a material. Changing either tag re-applies
 * the active skin, which passes both through the slots again.
 */
#include "game/skins/SkinSetterModuleMaterial.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleMaterial::SetBaseColorType(SkinTag value) {
    slots.baseColorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleMaterial::SetEmissionColorType(SkinTag value) {
    slots.emissionColorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleMaterial::SetSkinInternal(const Skin& skin) {
    // The last argument is false here, where the renderer setter passes true.
    if (Engine::Material* material = Target()) slots.Apply(*material, skin, false);
}

void SkinSetterModuleMaterial::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    slots.Reflect(visitor);
}
