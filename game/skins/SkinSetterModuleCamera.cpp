/*
 * Shows a skin on a camera: changing a tag stores it and applies the active skin again, and
 * SetSkinInternal looks both tags up in the skin and writes the camera's fields.
 */
#include "game/skins/SkinSetterModuleCamera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Gradient.h"

#include <memory>
#include "game/skins/Skin.h"

void SkinSetterModuleCamera::SetBackgroundColorType(SkinTag value) {
    backgroundColorType = std::move(value);
    ReapplyActiveSkin();
}

void SkinSetterModuleCamera::SetSkyGradientType(SkinTag value) {
    skyGradientType = std::move(value);
    ReapplyActiveSkin();
}

// The colour comes first so that the early returns of the sky part can't skip it. The sky is
// switched on here but not off: a skin without the gradient leaves the earlier sky in place.
void SkinSetterModuleCamera::SetSkinInternal(const Skin& skin) {
    Engine::Camera* camera = Target();
    if (!camera) return;
    if (ValidateSet(backgroundColorType)) camera->BackgroundColor = skin.GetColor(backgroundColorType);
    if (!ValidateSet(skyGradientType)) return;
    const std::shared_ptr<Engine::Gradient>& sky = skin.GetGradient(skyGradientType);
    if (!sky) return;
    camera->Sky = true;
    camera->SkyBottomColor = sky->Evaluate(0.0f);
    camera->SkyTopColor = sky->Evaluate(1.0f);
}

void SkinSetterModuleCamera::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterModule::Reflect(visitor);
    visitor.Field("backgroundColorType", backgroundColorType);
    visitor.Field("skyGradientType", skyGradientType);
}
