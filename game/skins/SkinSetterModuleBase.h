#pragma once

#include "engine/core/Ref.h"
#include "game/skins/ISkinSetterValidatable.h"
#include "game/skins/SkinChangeType.h"

namespace Engine {
class FieldVisitor;
class SceneObject;
}  // namespace Engine
class LevelInfo;
class SkinSetter;
class SkinsManager;

// One kind of visual target of a skin setter. The base does no work: every usable module derives
// from SkinSetterModule of its target kind.
class SkinSetterModuleBase : public ISkinSetterValidatable {
public:
    ~SkinSetterModuleBase() override = default;

    const Engine::Ref<::SkinSetter>& SkinSetter() const { return skinSetter; }

    virtual void Initialize(::SkinSetter& setter);
    virtual void StartModule();
    virtual void Dispose();
    bool ValidateSet(const SkinTag& tag) override;
    void SetSkin(const Engine::Ref<Skin>&) override {}

    virtual void Reflect(Engine::FieldVisitor& visitor);

protected:
    // The setter's object; the setter must be set.
    Engine::SceneObject& SetterObject() const;
    bool SetterIsActive() const;
    // The skins manager of the setter's world; absent before the module has a setter.
    Engine::Ref<SkinsManager> SetterWorldManager() const;
    // Subscribes SetSkin to the event that `type` names, or unsubscribes it.
    void Follow(SkinChangeType type);
    void Unfollow(SkinChangeType type);
    // The active skin again, through SetSkin, when there is one: tag writes show at once.
    void ReapplyActiveSkin();
    // The level's skin for objects under a level component, else `skin`.
    static Engine::Ref<Skin> SkinForLevel(const Engine::Ref<Skin>& skin, const Engine::Ref<LevelInfo>& levelInfo);

private:
    Engine::Ref<::SkinSetter> skinSetter;
};
