/*
 * Chooses which modules carry the skin to a scene object and passes skins on to them. Awake fills
 * the list by looking at the object's components, Start starts the listed modules, which is when
 * they subscribe to the skins manager, and OnDestroy disposes of them. The list holds plain
 * pointers; the modules are owned by the ten configured fields or by addedModules. Being owned and
 * being listed are therefore separate: only listed modules receive skins from SetSkin.
 */
#include "game/skins/SkinSetter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cstddef>

// All ten modules exist from construction on, used or not, so the getters, Reflect and OnDestroy
// can dereference them without a check.
SkinSetter::SkinSetter()
    : skinSetterModuleCamera(std::make_unique<SkinSetterModuleCamera>()),
      skinSetterModuleGraphic(std::make_unique<SkinSetterModuleGraphic>()),
      skinSetterModuleLight(std::make_unique<SkinSetterModuleLight>()),
      skinSetterModuleMaterial(std::make_unique<SkinSetterModuleMaterial>()),
      skinSetterModuleParticleSystem(std::make_unique<SkinSetterModuleParticleSystem>()),
      skinSetterModuleRenderer(std::make_unique<SkinSetterModuleRenderer>()),
      skinSetterModuleSpriteGradient(std::make_unique<SkinSetterModuleSpriteGradient>()),
      skinSetterModuleSpriteRenderer(std::make_unique<SkinSetterModuleSpriteRenderer>()),
      skinSetterModuleText(std::make_unique<SkinSetterModuleText>()),
      skinSetterModuleTrailRenderer(std::make_unique<SkinSetterModuleTrailRenderer>()) {}

SkinSetter::~SkinSetter() = default;

SkinSetter& SkinSetter::FoundOrAddedOn(Engine::Component& component) {
    Engine::SceneObject& object = component.GetSceneObject();
    // Looking first keeps repeated calls from putting a second setter on the same object.
    if (const Engine::Ref<SkinSetter> found = object.GetComponent<SkinSetter>()) return *found;
    return *object.AddComponent<SkinSetter>();
}

void SkinSetter::SetSkin(const Engine::Ref<Skin>& skin) {
    // Modules that hear the manager directly do not pass through here; SkinSetterModule checks the
    // same flag itself.
    if (!isActive) return;
    for (SkinSetterModuleBase* module : skinSetterModules) module->SetSkin(skin);
}

bool SkinSetter::RemoveModule(SkinSetterModuleBase* module) {
    const auto found = std::find(skinSetterModules.begin(), skinSetterModules.end(), module);
    // RemoveModule<T>() hands in null when no such module is listed, which counts as nothing
    // removed.
    if (!module || found == skinSetterModules.end()) return false;
    // Erases the pointer only. The module lives on in its field or in addedModules, so references
    // to it stay valid.
    skinSetterModules.erase(found);
    return true;
}

void SkinSetter::AddSkinSetterMaterial() { UseModule(skinSetterModuleMaterial); }

void SkinSetter::Initialize() {
    skinSetterModules.clear();
    const Engine::SceneObject& object = GetSceneObject();
    const Engine::Ref<Engine::SpriteRenderer> sprite = object.GetComponent<Engine::SpriteRenderer>();
    if (object.GetComponent<Engine::Camera>()) UseModule(skinSetterModuleCamera);
    if (object.GetComponent<Engine::Graphic>()) UseModule(skinSetterModuleGraphic);
    if (object.GetComponent<Engine::Light>()) UseModule(skinSetterModuleLight);
    if (object.GetComponent<Engine::ParticleSystem>()) UseModule(skinSetterModuleParticleSystem);
    // An object with a sprite gets the sprite modules below instead of the general renderer
    // module.
    if (!sprite && object.GetComponent<Engine::Renderer>()) UseModule(skinSetterModuleRenderer);
    if (sprite) {
        const Engine::Ref<Engine::Material> material = sprite->SharedMaterial();
        // A sprite with the gradient shader gets both modules, the gradient one first, and SetSkin
        // calls them in that order. A sprite without a material gets only the plain one.
        if (material && material->Shader == GRADIENT_SHADER_NAME) UseModule(skinSetterModuleSpriteGradient);
        UseModule(skinSetterModuleSpriteRenderer);
    }
    if (object.GetComponent<Engine::Text>()) UseModule(skinSetterModuleText);
    if (object.GetComponent<Engine::TrailRenderer>()) UseModule(skinSetterModuleTrailRenderer);
    // Runs last, because only now is it known that no other kind applied.
    if (skinSetterModules.empty()) AddSkinSetterMaterial();
}

void SkinSetter::Awake() { Initialize(); }

void SkinSetter::Start() {
    // A module added while starting (appended) starts with the next setter, not this one; by index,
    // as the list may grow under the loop.
    const std::size_t starting = skinSetterModules.size();
    // The second bound covers a module removed while starting: with three at the outset and one
    // removed, the loop stops before index 2 instead of reading past the end.
    for (std::size_t i = 0; i < starting && i < skinSetterModules.size(); ++i) skinSetterModules[i]->StartModule();
}

void SkinSetter::OnDestroy() {
    // Every module the setter owns, listed or not: a removed module stays subscribed, and the
    // manager must not call it once it is freed with the setter.
    const std::array<SkinSetterModuleBase*, 10> configured{
        skinSetterModuleCamera.get(),         skinSetterModuleGraphic.get(),        skinSetterModuleLight.get(),
        skinSetterModuleMaterial.get(),       skinSetterModuleParticleSystem.get(), skinSetterModuleRenderer.get(),
        skinSetterModuleSpriteGradient.get(), skinSetterModuleSpriteRenderer.get(), skinSetterModuleText.get(),
        skinSetterModuleTrailRenderer.get()};
    // Modules that were never initialised are included: Unfollow returns early while a module has
    // no setter.
    for (SkinSetterModuleBase* module : configured) module->Dispose();
    for (const std::unique_ptr<SkinSetterModuleBase>& module : addedModules) module->Dispose();
}

void SkinSetter::Reflect(Engine::FieldVisitor& visitor) {
    // Each configured module is visited whether listed or not, so its settings do not depend on
    // what the object carries. Modules made by AddModule are not visited.
    visitor.Field("skinSetterModuleCamera", *skinSetterModuleCamera);
    visitor.Field("skinSetterModuleGraphic", *skinSetterModuleGraphic);
    visitor.Field("skinSetterModuleLight", *skinSetterModuleLight);
    visitor.Field("skinSetterModuleMaterial", *skinSetterModuleMaterial);
    visitor.Field("skinSetterModuleParticleSystem", *skinSetterModuleParticleSystem);
    visitor.Field("skinSetterModuleRenderer", *skinSetterModuleRenderer);
    visitor.Field("skinSetterModuleSpriteGradient", *skinSetterModuleSpriteGradient);
    visitor.Field("skinSetterModuleSpriteRenderer", *skinSetterModuleSpriteRenderer);
    visitor.Field("skinSetterModuleText", *skinSetterModuleText);
    visitor.Field("skinSetterModuleTrailRenderer", *skinSetterModuleTrailRenderer);
    visitor.Field("IsActive", isActive);
}
