/*
 * Writes base and emission colours into a renderer's material, leaving both the tags and the
 * writing to a slots object. A tag change re-applies the active skin.
 */
#include "game/skins/SkinSetterModuleRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleRenderer::SetBaseColorType(SkinTag value) {
    slots.baseColorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleRenderer::SetEmissionColorType(SkinTag value) {
    slots.emissionColorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleRenderer::SetSkinInternal(const Skin& skin) {
    Engine::Renderer* renderer = Target();
    if (!renderer || !renderer->SharedMaterial()) return;
    // One usable tag is enough to go on. With neither, this returns before Material() is called.
    if (!ValidateSet(slots.baseColorType) && !ValidateSet(slots.emissionColorType)) return;
    slots.Apply(renderer->Material(), skin, true);
}

void SkinSetterModuleRenderer::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    slots.Reflect(visitor);
}
