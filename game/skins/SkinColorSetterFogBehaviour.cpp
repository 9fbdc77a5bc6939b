/*
 * Writes a colour sampled from a skin's gradient into the render system's scene settings as the
 * fog colour. Enabling may subscribe ChangeSkin to the manager's blended-skin event, Start then
 * shows the active skin, and disabling ends the subscription.
 */
#include "game/skins/SkinColorSetterFogBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsManager.h"

namespace {

// Null in a world that draws nothing: fog is then nobody's concern.
Engine::RenderSystem* RenderSystemOf(Engine::World& world) { return world.GetSystem<Engine::RenderSystem>(); }

}  // namespace

void SkinColorSetterFogBehaviour::Awake() {
    if (Engine::RenderSystem* render = RenderSystemOf(GetWorld())) {
        // The settings are read, changed and written back whole, so the other scene settings
        // survive.
        Engine::SceneSettings settings = render->GetSceneSettings();
        settings.Fog = true;
        render->SetSceneSettings(settings);
    }
}

void SkinColorSetterFogBehaviour::OnEnable() {
    if (!followLerpingSkin) return;
    const Engine::Ref<SkinsManager> manager = SkinsManager::Instance(GetWorld());
    if (!manager) return;
    manager->OnLerpingSkinChange.Subscribe<&SkinColorSetterFogBehaviour::ChangeSkin>(this);
    // Records that a subscription was really made, so OnDisable stays right even if
    // followLerpingSkin is changed in between or no manager was found.
    following = true;
}

void SkinColorSetterFogBehaviour::OnDisable() {
    if (!following) return;
    following = false;
    if (const Engine::Ref<SkinsManager> manager = SkinsManager::Instance(GetWorld()))
        manager->OnLerpingSkinChange.Unsubscribe<&SkinColorSetterFogBehaviour::ChangeSkin>(this);
}

void SkinColorSetterFogBehaviour::Start() {
    if (!following) return;
    if (const Engine::Ref<SkinsManager> manager = SkinsManager::Instance(GetWorld())) ChangeSkin(manager->ActiveSkin());
}

void SkinColorSetterFogBehaviour::ChangeSkin(const Engine::Ref<Skin>& skin) {
    if (!skin) return;
    Engine::RenderSystem* render = RenderSystemOf(GetWorld());
    if (!render) return;
    Engine::SceneSettings settings = render->GetSceneSettings();
    // The height runs against the gradient: 0.2 samples at 0.8. GetGradient falls back to the
    // default gradient, so the result needs no null check.
    settings.FogColor = skin->GetGradient(FogCT)->Evaluate(1.0f - fogColorGradientRelativeHeight);
    render->SetSceneSettings(settings);
}

void SkinColorSetterFogBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("FogCT", FogCT);
    visitor.Field("fogColorGradientRelativeHeight", fogColorGradientRelativeHeight);
    visitor.Field("followLerpingSkin", followLerpingSkin);
}
