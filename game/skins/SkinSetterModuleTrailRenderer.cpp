/*
 * Hands a trail the skin gradient that its tag names. Changing the tag re-applies the active skin.
 */
#include "game/skins/SkinSetterModuleTrailRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleTrailRenderer::SetGradientType(SkinTag value) {
    gradientType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleTrailRenderer::SetSkinInternal(const Skin& skin) {
    Engine::TrailRenderer* trail = Target();
    // ValidateSet guards the dereference of the gradient; when it fails, the trail keeps its
    // present one.
    if (trail && ValidateSet(gradientType)) trail->ColorGradient = *skin.GetGradient(gradientType);
}

void SkinSetterModuleTrailRenderer::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("gradientType", gradientType);
}
