#pragma once

#include "engine/core/Behaviour.h"
#include "game/skins/ISkinSetter.h"
#include "game/skins/SkinSetterModuleCamera.h"
#include "game/skins/SkinSetterModuleGraphic.h"
#include "game/skins/SkinSetterModuleLight.h"
#include "game/skins/SkinSetterModuleMaterial.h"
#include "game/skins/SkinSetterModuleParticleSystem.h"
#include "game/skins/SkinSetterModuleRenderer.h"
#include "game/skins/SkinSetterModuleSpriteGradient.h"
#include "game/skins/SkinSetterModuleSpriteRenderer.h"
#include "game/skins/SkinSetterModuleText.h"
#include "game/skins/SkinSetterModuleTrailRenderer.h"

#include <memory>
#include <type_traits>
#include <vector>

// Makes one scene object follow the skin. When created it gives itself one module per visual
// kind the object carries (camera, UI graphic, light, particle system, renderer, gradient sprite,
// sprite, text, trail), each configured in its field, or the material module when none applies.
class SkinSetter : public Engine::Behaviour, public ISkinSetter {
public:
    // Shaders of sprites whose end colours come from a skin gradient.
    static constexpr const char* GRADIENT_SHADER_NAME = "Shader Graphs/Gradient";

    SkinSetter();
    ~SkinSetter() override;

    // The setter on the component's object, added (discovering its modules at once) when there is none.
    static SkinSetter& FoundOrAddedOn(Engine::Component& component);

    SkinSetterModuleCamera& GetSkinSetterModuleCamera() const { return *skinSetterModuleCamera; }
    SkinSetterModuleGraphic& GetSkinSetterModuleGraphic() const { return *skinSetterModuleGraphic; }
    SkinSetterModuleLight& GetSkinSetterModuleLight() const { return *skinSetterModuleLight; }
    SkinSetterModuleMaterial& GetSkinSetterModuleMaterial() const { return *skinSetterModuleMaterial; }
    SkinSetterModuleParticleSystem& GetSkinSetterModuleParticleSystem() const {
        return *skinSetterModuleParticleSystem;
    }
    SkinSetterModuleRenderer& GetSkinSetterModuleRenderer() const { return *skinSetterModuleRenderer; }
    SkinSetterModuleSpriteGradient& GetSkinSetterModuleSpriteGradient() const {
        return *skinSetterModuleSpriteGradient;
    }
    SkinSetterModuleSpriteRenderer& GetSkinSetterModuleSpriteRenderer() const {
        return *skinSetterModuleSpriteRenderer;
    }
    SkinSetterModuleText& GetSkinSetterModuleText() const { return *skinSetterModuleText; }
    SkinSetterModuleTrailRenderer& GetSkinSetterModuleTrailRenderer() const { return *skinSetterModuleTrailRenderer; }
    // The active modules, in the order they were added.
    const std::vector<SkinSetterModuleBase*>& Modules() const { return skinSetterModules; }

    // Every module in order, while the setter is active.
    void SetSkin(const Engine::Ref<Skin>& skin) override;

    // The first module that is a T, or null.
    template <class T>
    T* GetModule() const {
        for (SkinSetterModuleBase* module : skinSetterModules)
            if (T* typed = dynamic_cast<T*>(module)) return typed;
        return nullptr;
    }
    template <class T>
    bool GetModule(T*& module) const {
        module = GetModule<T>();
        return module != nullptr;
    }
    template <class T>
    T& GetModuleSafe() {
        if (T* found = GetModule<T>()) return *found;
        return AddModule<T>();
    }
    // The module of that kind already in the list, else a new one, initialised and appended.
    template <class T>
    T& AddModule() {
        if (T* found = GetModule<T>()) return *found;
        auto made = std::make_unique<T>();
        T& module = *made;
        addedModules.push_back(std::move(made));
        module.Initialize(*this);
        skinSetterModules.push_back(&module);
        return module;
    }
    // Takes the module out of the list only: it is neither disposed nor unsubscribed.
    template <class T>
    bool RemoveModule() {
        return RemoveModule(GetModule<T>());
    }
    bool RemoveModule(SkinSetterModuleBase* module);
    // The material module, unless it is in the list already.
    void AddSkinSetterMaterial();

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Module discovery.
    void Initialize();
    // Initialises the configured module of the field and appends it, unless its kind is listed.
    template <class T>
    void UseModule(const std::unique_ptr<T>& field) {
        if (GetModule<T>()) return;
        field->Initialize(*this);
        skinSetterModules.push_back(field.get());
    }

    std::unique_ptr<SkinSetterModuleCamera> skinSetterModuleCamera;
    std::unique_ptr<SkinSetterModuleGraphic> skinSetterModuleGraphic;
    std::unique_ptr<SkinSetterModuleLight> skinSetterModuleLight;
    std::unique_ptr<SkinSetterModuleMaterial> skinSetterModuleMaterial;
    std::unique_ptr<SkinSetterModuleParticleSystem> skinSetterModuleParticleSystem;
    std::unique_ptr<SkinSetterModuleRenderer> skinSetterModuleRenderer;
    std::unique_ptr<SkinSetterModuleSpriteGradient> skinSetterModuleSpriteGradient;
    std::unique_ptr<SkinSetterModuleSpriteRenderer> skinSetterModuleSpriteRenderer;
    std::unique_ptr<SkinSetterModuleText> skinSetterModuleText;
    std::unique_ptr<SkinSetterModuleTrailRenderer> skinSetterModuleTrailRenderer;
    std::vector<SkinSetterModuleBase*> skinSetterModules;
    // Modules added beside the ten configured ones.
    std::vector<std::unique_ptr<SkinSetterModuleBase>> addedModules;
    bool isActive = true;
};
