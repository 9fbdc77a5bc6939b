/*
 * Turns a byte colour into floats and writes it to the material of a target's renderer, doing
 * nothing when the target is null.
 */
#include "game/skins/MaterialColorizer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(MaterialColorizer);
ENGINE_REGISTER_METHOD(MaterialColorizer, Colorize);

void MaterialColorizer::Colorize(Engine::Color32 color, Engine::Ref<Engine::SceneObject> target) {
    if (!target) return;
    const Engine::Ref<Engine::Renderer> renderer = target->GetComponent<Engine::Renderer>();
    // Both checks come before Material(), which is asked only of a renderer that has a shared
    // material.
    if (!renderer || !renderer->SharedMaterial()) return;
    // Dividing by 255 maps bytes to 0..1, so 51 becomes 0.2.
    renderer->Material().SetColor(BASE_COLOR_PROPERTY, Engine::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                                                                     color.a / 255.0f));
}
