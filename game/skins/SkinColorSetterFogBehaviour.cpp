#include "game/skins/SkinColorSetterFogBehaviour.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/skins/Skin.h"

ENGINE_REGISTER_TYPE(SkinColorSetterFogBehaviour);

namespace {

// Null in a world that draws nothing: fog is then nobody's concern.
Engine::RenderSystem* RenderSystemOf(Engine::World& world) { return world.GetSystem<Engine::RenderSystem>(); }

}  // namespace

void SkinColorSetterFogBehaviour::Awake() {
    if (Engine::RenderSystem* render = RenderSystemOf(GetWorld())) {
        Engine::SceneSettings settings = render->GetSceneSettings();
        settings.Fog = true;
        render->SetSceneSettings(settings);
    }
}

void SkinColorSetterFogBehaviour::ChangeSkin(const Engine::Ref<Skin>& skin) {
    if (!skin) return;
    Engine::RenderSystem* render = RenderSystemOf(GetWorld());
    if (!render) return;
    Engine::SceneSettings settings = render->GetSceneSettings();
    settings.FogColor = skin->GetGradient(FogCT)->Evaluate(1.0f - fogColorGradientRelativeHeight);
    render->SetSceneSettings(settings);
}

void SkinColorSetterFogBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("FogCT", FogCT);
    visitor.Field("fogColorGradientRelativeHeight", fogColorGradientRelativeHeight);
}
