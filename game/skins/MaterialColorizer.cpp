/*
 * Paints one object's material with a pixel colour, checking target, renderer and shared material
 * in that order because each is reached through the one before.
 */
#include "game/skins/MaterialColorizer.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void MaterialColorizer::Colorize(Engine::Color32 color, Engine::Ref<Engine::SceneObject> target) {
    if (!target) return;
    const Engine::Ref<Engine::Renderer> renderer = target->GetComponent<Engine::Renderer>();
    if (!renderer || !renderer->SharedMaterial()) return;
    // Scales byte channels to the 0 to 1 range: 255 becomes 1 and 51 becomes 0.2.
    renderer->Material().SetColor(
        BASE_COLOR_PROPERTY, Engine::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f));
}
