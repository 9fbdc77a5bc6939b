#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelInfo.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinSetterModuleBase.h"
#include "game/skins/SkinTag.h"

#include <type_traits>

// A module that writes a skin's values into one target of kind TTarget, found on the setter's
// object unless configured. Objects under a level component always show their level's skin.
template <class TTarget>
class SkinSetterModule : public SkinSetterModuleBase {
public:
    using SkinChangeType = ::SkinChangeType;

    const Engine::Ref<TTarget>& _Target() const { return target; }
    void SetTarget(Engine::Ref<TTarget> value) { target = std::move(value); }
    SkinChangeType GetSkinChangeType() const { return skinChangeType; }
    // Takes effect at the module's start, when it subscribes.
    void SetSkinChangeType(SkinChangeType value) { skinChangeType = value; }

    void Initialize(::SkinSetter& setter) override {
        SkinSetterModuleBase::Initialize(setter);
        RetrieveTarget();
    }

    void StartModule() override {
        levelInfo = SetterObject().template GetComponentInParent<LevelInfo>(true);
        Follow(skinChangeType);
        ReapplyActiveSkin();
    }

    void Dispose() override { Unfollow(skinChangeType); }

    void SetSkin(const Engine::Ref<Skin>& skin) override {
        const Engine::Ref<Skin> shown = SkinForLevel(skin, levelInfo);
        if (shown && SetterIsActive()) SetSkinInternal(*shown);
    }

    bool ValidateSet(const SkinTag& tag) override { return !(tag == SkinTag::NotSet); }

    void Reflect(Engine::FieldVisitor& visitor) override {
        visitor.Enum("skinChangeType", skinChangeType, {{"Normal", 0}, {"Lerp", 1}});
        visitor.Field("target", target);
    }

protected:
    virtual void SetSkinInternal(const Skin&) {}
    virtual void RetrieveTarget() {
        if constexpr (std::is_base_of_v<Engine::Component, TTarget>)
            if (!target) target = SetterObject().template GetComponent<TTarget>();
    }
    // The target when it is there to write to.
    TTarget* Target() const { return target.TryGet(); }

private:
    SkinChangeType skinChangeType = SkinChangeType::Normal;
    Engine::Ref<TTarget> target;
    Engine::Ref<LevelInfo> levelInfo;
};
