/*
 * Gives the camera's background one skin colour, both when a skin arrives and when the tag
 * changes.
 */
#include "game/skins/SkinSetterModuleCamera.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/Skin.h"

void SkinSetterModuleCamera::SetBackgroundColorType(SkinTag value) {
    backgroundColorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleCamera::SetSkinInternal(const Skin& skin) {
    Engine::Camera* camera = Target();
    // Without a camera, or with the tag SkinTag::NotSet, the background keeps its present colour.
    if (camera && ValidateSet(backgroundColorType)) camera->BackgroundColor = skin.GetColor(backgroundColorType);
}

void SkinSetterModuleCamera::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("backgroundColorType", backgroundColorType);
}
