/*
 * Fills a type registry with the skin classes under string names, and with those of their methods
 * that can be called by name. Nothing registers itself: a registry knows these names only after
 * the function has run on it. The compiler checks each class and member pointer, but not the
 * string beside it, so a misspelt name still builds. Each class is registered ahead of its own
 * methods.
 */
#include "game/skins/GameSkinsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/skins/MaterialColorizer.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinColorSetterFogBehaviour.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinSetterGroup.h"
#include "game/skins/SkinSetterGroupGraphic.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsSerializeManager.h"
#include "game/skins/SkinsTagManager.h"

void RegisterGameSkinsTypes(Engine::TypeRegistry& registry) {
    registry.Register<MaterialColorizer>("MaterialColorizer");
    registry.RegisterMethod<&MaterialColorizer::Colorize>("Colorize");
    registry.Register<Skin>("Skin");
    registry.Register<SkinColorSetterFogBehaviour>("SkinColorSetterFogBehaviour");
    registry.Register<SkinSetter>("SkinSetter");
    registry.RegisterMethod<&SkinSetter::AddSkinSetterMaterial>("AddSkinSetterMaterial");
    registry.Register<SkinSetterGroup>("SkinSetterGroup");
    // The method names carry no class prefix; for general ones such as "Initialize" and "Toggle",
    // only the member pointer says which class is meant.
    registry.RegisterMethod<&SkinSetterGroup::Initialize>("Initialize");
    registry.RegisterMethod<&SkinSetterGroup::Toggle>("Toggle");
    registry.Register<SkinSetterGroupGraphic>("SkinSetterGroupGraphic");
    registry.Register<SkinsManager>("SkinsManager");
    registry.Register<SkinsSerializeManager>("SkinsSerializeManager");
    registry.RegisterMethod<&SkinsSerializeManager::SaveCurrentSkins>("SaveCurrentSkins");
    registry.RegisterMethod<&SkinsSerializeManager::TryToSerializeDefaultSkins>("TryToSerializeDefaultSkins");
    registry.RegisterMethod<&SkinsSerializeManager::TryToLoadDefaultSkins>("TryToLoadDefaultSkins");
    registry.RegisterMethod<&SkinsSerializeManager::TryToLoadCustomSkins>("TryToLoadCustomSkins");
    registry.RegisterMethod<&SkinsSerializeManager::ResetSkins>("ResetSkins");
    registry.Register<SkinsTagManager>("SkinsTagManager");
}
