/*
 * Sets a sprite renderer's color or sprite tag by getting the skin setter on its object, then that
 * setter's sprite renderer module, and writing the tag there.
 */
#include "game/skins/SpriteRendererExtensions.h"

#include "engine/render/SpriteRenderer.h"
#include "game/skins/SkinSetter.h"

void SpriteRendererExtensions::SkinSetColorType(Engine::SpriteRenderer& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleSpriteRenderer>().SetColorType(tag);
}

void SpriteRendererExtensions::SkinSetSpriteType(Engine::SpriteRenderer& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleSpriteRenderer>().SetSpriteType(tag);
}
