/*
 * Builds the icon's mesh from shapes laid out in a unit square and scaled by the rectangle's
 * shorter side, so the picture keeps its proportions in any rectangle. The glyph picks the shapes,
 * and the muted bar is added last so that it lies over them.
 */
#include "game/ui/AudioIcon.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"

#include <utility>

using Engine::Vector2;

void AudioIcon::PopulateMesh(std::vector<Engine::UiVertex>& out, Vector2 size, Vector2 pixelsPerUnit) {
    // The figures below are in sides of the square, its centre at 0.
    const float side = Engine::Mathf::Min(size.x, size.y);
    if (side <= 0.0f) return;
    const Vector2 middle = size * 0.5f;
    // One pixel in the graphic's units, taken on the coarser axis: 2 and 4 pixels per unit give
    // 0.5.
    const float margin = 1.0f / Engine::Mathf::Min(pixelsPerUnit.x, pixelsPerUnit.y);
    const Engine::Color32 ink = GetColor();
    // In a rectangle of 200 by 100 the side is 100, so (0.25, -0.19) lands at (125, 31).
    const auto at = [&](float x, float y) { return middle + Vector2(x, y) * side; };
    const auto box = [&](float x, float y, float halfWidth, float halfHeight, float radius, float degrees,
                         Engine::Color32 paint) {
        AddRoundedBox(out, at(x, y), Vector2(halfWidth, halfHeight) * side, radius * side, 0.0f, paint, margin,
                      degrees);
    };
    if (glyph == Glyph::Music) {
        box(-0.2f, -0.27f, 0.135f, 0.095f, 0.095f, 20.0f, ink);  // note heads, tilted
        box(0.25f, -0.19f, 0.135f, 0.095f, 0.095f, 20.0f, ink);
        box(-0.1f, 0.04f, 0.035f, 0.3f, 0.02f, 0.0f, ink);  // stems
        box(0.355f, 0.12f, 0.035f, 0.3f, 0.02f, 0.0f, ink);
        box(0.128f, 0.36f, 0.245f, 0.065f, 0.02f, 10.0f, ink);  // the beam joining their tops
    } else {
        box(-0.3f, 0.0f, 0.1f, 0.13f, 0.03f, 0.0f, ink);  // the magnet
        // The cone opening to the right: a trapezoid in the plain colour.
        const auto corner = [&](float x, float y) {
            const Vector2 point = at(x, y);
            return Engine::UiVertex{{point.x, point.y, 0.0f}, ink, {0.0f, 0.0f}};
        };
        const Engine::UiVertex nearTop = corner(-0.22f, 0.13f), nearBottom = corner(-0.22f, -0.13f);
        const Engine::UiVertex farTop = corner(0.02f, 0.32f), farBottom = corner(0.02f, -0.32f);
        // Two triangles that share the diagonal from nearBottom to farTop.
        out.insert(out.end(), {nearBottom, nearTop, farTop, farTop, farBottom, nearBottom});
        // Two sound waves: rings cut to their right-hand arcs.
        for (const auto& [radius, cut] : {std::pair{0.2f, 0.08f}, std::pair{0.38f, 0.14f}}) {
            const float r = radius * side;
            const float reach = r + margin;
            // The quad begins at cut, to the right of the ring's centre, so the left part of the
            // ring is never covered. It reaches one margin beyond the radius on the other sides.
            AddShapeQuad(out, at(0.04f, 0.0f), {r, r, r, 0.075f * side}, {cut * side, -reach}, {reach, reach}, ink);
        }
    }
    // The half length is above 0.5, but at 45 degrees the bar still stays inside the square.
    if (muted) box(0.0f, 0.0f, 0.06f, 0.52f, 0.06f, 45.0f, mutedColor);
}

void AudioIcon::Reflect(Engine::FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Enum("Glyph", glyph, {{"Music", static_cast<int>(Glyph::Music)}, {"Sound", static_cast<int>(Glyph::Sound)}});
    v.Field("Muted", muted);
    v.Field("MutedColor", mutedColor);
}
