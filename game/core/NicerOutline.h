#pragma once

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

#include <vector>

namespace Varidezeroz::Assistance {

// Outlines a UI graphic, typically a text: its triangles are drawn eight more times in the
// effect colour, shifted the effect distance in the eight compass directions, underneath
// the unshifted triangles. Distances are in canvas units and shrink with a best-fit text's
// chosen size.
class NicerOutline : public Engine::BaseMeshEffect {
public:
    static constexpr float MAX_EFFECT_DISTANCE = 600.0f;

    Engine::Color effectColor() const { return m_EffectColor; }
    void effectColor(Engine::Color value);
    Engine::Vector2 effectDistance() const { return m_EffectDistance; }
    // Each component clamped to +-MAX_EFFECT_DISTANCE; an unchanged distance rebuilds nothing.
    void effectDistance(Engine::Vector2 value);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool value);

    void ModifyMesh(std::vector<Engine::UiVertex>& vertices) override;

    // Grows the list to hold twice its count, then ApplyShadowZeroAlloc.
    void ApplyShadow(std::vector<Engine::UiVertex>& verts, Engine::Color32 color, int start, int end, float x, float y);
    // Moves the vertices [start, end) to the end of the list unchanged and leaves in their
    // place a copy shifted by (x, y) in the colour (its alpha times each vertex's own alpha
    // / 255 with useGraphicAlpha). Grows the list only when it cannot hold the moved ones.
    void ApplyShadowZeroAlloc(std::vector<Engine::UiVertex>& verts, Engine::Color32 color, int start, int end, float x,
                              float y);

    void Reflect(Engine::FieldVisitor& v) override;

private:
    static Engine::Vector2 Clamped(Engine::Vector2 distance);

    Engine::Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Engine::Vector2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;
};

}  // namespace Varidezeroz::Assistance
