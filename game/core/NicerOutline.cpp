#include "game/core/NicerOutline.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Varidezeroz::Assistance {

namespace {

constexpr std::size_t SHADOWS = 8;

// A pass over a range inside the list appends at most as many vertices as it already holds, so
// twice the count covers the pass.
void ReserveTwiceTheCount(std::vector<Engine::UiVertex>& verts) {
    if (verts.capacity() < verts.size() * 2) verts.reserve(verts.size() * 2);
}

}  // namespace

void NicerOutline::effectColor(Engine::Color value) {
    m_EffectColor = value;
    SetGraphicDirty();
}

Engine::Vector2 NicerOutline::Clamped(Engine::Vector2 distance) {
    return {Engine::Mathf::Clamp(distance.x, -MAX_EFFECT_DISTANCE, MAX_EFFECT_DISTANCE),
            Engine::Mathf::Clamp(distance.y, -MAX_EFFECT_DISTANCE, MAX_EFFECT_DISTANCE)};
}

void NicerOutline::effectDistance(Engine::Vector2 value) {
    // Clamping comes before the comparison, so asking for 700 while 600 is stored counts as
    // unchanged.
    const Engine::Vector2 clamped = Clamped(value);
    if (clamped == m_EffectDistance) return;
    m_EffectDistance = clamped;
    SetGraphicDirty();
}

void NicerOutline::useGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    SetGraphicDirty();
}

void NicerOutline::ApplyShadow(std::vector<Engine::UiVertex>& verts, Engine::Color32 color, int start, int end, float x,
                               float y) {
    ReserveTwiceTheCount(verts);
    ApplyShadowZeroAlloc(verts, color, start, end, x, y);
}

void NicerOutline::ApplyShadowZeroAlloc(std::vector<Engine::UiVertex>& verts, Engine::Color32 color, int start, int end,
                                        float x, float y) {
    // Room for this pass's copies only, so a list sized for every pass never grows.
    verts.reserve(verts.size() + static_cast<std::size_t>(std::max(0, end - start)));
    for (int i = start; i < end; ++i) {
        const auto at = static_cast<std::size_t>(i);
        verts.push_back(verts[at]);
        Engine::UiVertex& shadow = verts[at];
        const std::uint8_t ownAlpha = shadow.Color.a;
        shadow.Position.x += x;
        shadow.Position.y += y;
        shadow.Color = color;
        if (m_UseGraphicAlpha) shadow.Color.a = static_cast<std::uint8_t>(color.a * ownAlpha / 255);
    }
}

void NicerOutline::ModifyMesh(std::vector<Engine::UiVertex>& vertices) {
    if (!IsActiveAndEnabled()) return;
    // In the graphic's own list, which it keeps across rebuilds: it grows once, to the nine copies.
    vertices.reserve(vertices.size() * (SHADOWS + 1));

    float scale = 1.0f;
    // A best-fit text shrinks its outline with its size; a largest size of 1 or less
    // would divide by nothing or turn the outline inside out, so it keeps the full offset.
    if (const Engine::Text* text = GetComponent<Engine::Text>().TryGet();
        text && text->BestFit() && text->BestFitMaxSize() > 1)
        scale = static_cast<float>(text->BestFitSize()) / static_cast<float>(text->BestFitMaxSize() - 1);

    const float dx = m_EffectDistance.x * scale;
    const float dy = m_EffectDistance.y * scale;
    const Engine::Color32 color = m_EffectColor;
    const std::array<Engine::Vector2, SHADOWS> offsets{
        {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}, {dx, 0.0f}, {-dx, 0.0f}, {0.0f, dy}, {0.0f, -dy}}};
    int start = 0;
    int end = static_cast<int>(vertices.size());
    for (const Engine::Vector2& offset : offsets) {
        ApplyShadowZeroAlloc(vertices, color, start, end, offset.x, offset.y);
        start = end;
        end = static_cast<int>(vertices.size());
    }
}

void NicerOutline::Reflect(Engine::FieldVisitor& v) {
    v.Field("m_EffectColor", m_EffectColor);
    v.Field("m_EffectDistance", m_EffectDistance);
    v.Field("m_UseGraphicAlpha", m_UseGraphicAlpha);
    // Writes the field directly, so unlike the setter it doesn't mark the graphic dirty.
    m_EffectDistance = Clamped(m_EffectDistance);  // content may write any distance
}

}  // namespace Varidezeroz::Assistance
