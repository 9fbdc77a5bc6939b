/*
 * Connects a setter's modules to the skins manager of the setter's world. Initialize must come
 * first, as it stores the setter through which the manager and the scene object are reached.
 * Follow and Unfollow then tie SetSkin to one of two manager events, and SkinForLevel lets a
 * level's own skin take the place of the one announced.
 */
#include "game/skins/SkinSetterModuleBase.h"

#include "engine/core/NotImplementedError.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelInfo.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinsManager.h"

void SkinSetterModuleBase::Initialize(::SkinSetter& setter) { skinSetter = Engine::Ref<::SkinSetter>(setter); }

// A module derived straight from this base must override this, Dispose and ValidateSet; the base
// versions only throw.
void SkinSetterModuleBase::StartModule() { throw Engine::NotImplementedError("SkinSetterModuleBase::StartModule"); }

void SkinSetterModuleBase::Dispose() { throw Engine::NotImplementedError("SkinSetterModuleBase::Dispose"); }

bool SkinSetterModuleBase::ValidateSet(const SkinTag&) {
    throw Engine::NotImplementedError("SkinSetterModuleBase::ValidateSet");
}

void SkinSetterModuleBase::Reflect(Engine::FieldVisitor&) {}

// Has no check for a missing setter, so it may be called only after Initialize.
Engine::SceneObject& SkinSetterModuleBase::SetterObject() const { return skinSetter->GetSceneObject(); }

bool SkinSetterModuleBase::SetterIsActive() const { return skinSetter && skinSetter->IsActive(); }

Engine::Ref<SkinsManager> SkinSetterModuleBase::SetterWorldManager() const {
    if (!skinSetter) return {};
    return SkinsManager::Instance(skinSetter->GetWorld());
}

namespace {

Engine::Event<const Engine::Ref<Skin>&>* EventOf(SkinsManager& manager, SkinChangeType type) {
    switch (type) {
        case SkinChangeType::Normal: return &manager.OnActiveSkinChange;
        case SkinChangeType::Lerp: return &manager.OnLerpingSkinChange;
    }
    // Reached when the type holds a number outside the enum; Follow and Unfollow then do nothing.
    return nullptr;
}

}  // namespace

void SkinSetterModuleBase::Follow(SkinChangeType type) {
    const Engine::Ref<SkinsManager> manager = SetterWorldManager();
    if (!manager) return;
    if (auto* event = EventOf(*manager, type))
        event->Subscribe(Engine::Event<const Engine::Ref<Skin>&>::Handler::Member<&ISkinSetter::SetSkin>(
            static_cast<ISkinSetter*>(this)));
}

void SkinSetterModuleBase::Unfollow(SkinChangeType type) {
    const Engine::Ref<SkinsManager> manager = SetterWorldManager();
    if (!manager) return;
    if (auto* event = EventOf(*manager, type))
        event->Unsubscribe(Engine::Event<const Engine::Ref<Skin>&>::Handler::Member<&ISkinSetter::SetSkin>(
            static_cast<ISkinSetter*>(this)));
}

void SkinSetterModuleBase::ReapplyActiveSkin() {
    const Engine::Ref<SkinsManager> manager = SetterWorldManager();
    // Calls the module directly, so it shows the present skin without waiting for the next change.
    if (manager && manager->ActiveSkin()) SetSkin(manager->ActiveSkin());
}

Engine::Ref<Skin> SkinSetterModuleBase::SkinForLevel(const Engine::Ref<Skin>& skin,
                                                     const Engine::Ref<LevelInfo>& levelInfo) {
    if (!levelInfo) return skin;
    const Engine::Ref<SkinsManager> manager = SkinsManager::Instance(levelInfo->GetWorld());
    // Without a manager or any skins there is nothing to choose from, so the given skin stands;
    // otherwise it is ignored in favour of the level's.
    if (!manager || manager->Skins().empty()) return skin;
    return manager->GetSkinForLevel(levelInfo->Level());
}
