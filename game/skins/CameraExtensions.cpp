/*
 * Forwards a background colour tag to the camera module of the object's skin setter.
 */
#include "game/skins/CameraExtensions.h"

#include "engine/render/Camera.h"
#include "game/skins/SkinSetter.h"

void CameraExtensions::SkinSetBackgroundColorType(Engine::Camera& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleCamera>().SetBackgroundColorType(tag);
}
