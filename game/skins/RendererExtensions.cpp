/*
 * Forwards base and emission colour tags to the renderer module of the object's skin setter; both
 * methods reach the same module type and set separate tags.
 */
#include "game/skins/RendererExtensions.h"

#include "engine/render/Renderer.h"
#include "game/skins/SkinSetter.h"

void RendererExtensions::SkinSetBaseColorType(Engine::Renderer& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleRenderer>().SetBaseColorType(tag);
}

void RendererExtensions::SkinSetEmissionColorType(Engine::Renderer& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleRenderer>().SetEmissionColorType(tag);
}
