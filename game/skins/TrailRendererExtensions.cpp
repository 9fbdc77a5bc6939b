/*
 * Sets a trail renderer's gradient tag through the trail renderer module of the skin setter on its
 * object.
 */
#include "game/skins/TrailRendererExtensions.h"

#include "engine/render/TrailRenderer.h"
#include "game/skins/SkinSetter.h"

void TrailRendererExtensions::SkinSetGradientType(Engine::TrailRenderer& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleTrailRenderer>().SetGradientType(tag);
}
