/*
 * Builds and caches the triangle list of a UI element and supplies the quad builders its
 * subclasses use. Changes only raise a dirty flag and a revision counter; the work waits until
 * Mesh is called, which repopulates the list through a virtual call and then lets the mesh effects
 * rewrite it. Plain quads carry texture coordinates, while shape quads carry the shape's own
 * coordinates and its parameters in each vertex.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BaseMeshEffect.h"

#include <cmath>

namespace Engine {

void Graphic::SetVerticesDirty() {
    verticesDirty = true;
    ++contentRevision;
}

const std::vector<UiVertex>& Graphic::Mesh(Vector2 size, Vector2 pixelsPerUnit) {
    if (verticesDirty || size != builtSize || pixelsPerUnit != builtPixelsPerUnit || MeshOutdated()) {
        // Cleared, not freed: a rebuild of the same size allocates nothing.
        vertices.clear();
        // The list must be empty here, since the builders append. The dirty flag is lowered only
        // after the effects ran, so a mark set during the rebuild is absorbed by it, though the
        // revision still counts it.
        PopulateMesh(vertices, size, pixelsPerUnit);
        RunMeshEffects();
        builtSize = size;
        builtPixelsPerUnit = pixelsPerUnit;
        verticesDirty = false;
    }
    return vertices;
}

void Graphic::RunMeshEffects() {
    for (const auto& component : GetSceneObject().Components())
        if (auto* effect = dynamic_cast<BaseMeshEffect*>(component.get()); effect && effect->IsActiveAndEnabled())
            effect->ModifyMesh(vertices);
}

void Graphic::PopulateMesh(std::vector<UiVertex>& out, Vector2 size, Vector2) { AddQuad(out, {0.0f, 0.0f}, size); }

void Graphic::AddQuad(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) const {
    const Color32 c = color;
    const UiVertex lowerLeft{{min.x, min.y, 0.0f}, c, {uvMin.x, uvMin.y}};
    const UiVertex upperLeft{{min.x, max.y, 0.0f}, c, {uvMin.x, uvMax.y}};
    const UiVertex upperRight{{max.x, max.y, 0.0f}, c, {uvMax.x, uvMax.y}};
    const UiVertex lowerRight{{max.x, min.y, 0.0f}, c, {uvMax.x, uvMin.y}};
    out.insert(out.end(), {lowerLeft, upperLeft, upperRight, upperRight, lowerRight, lowerLeft});
}

void Graphic::AddRoundedBox(std::vector<UiVertex>& out, Vector2 centre, Vector2 halfSize, float radius, float edge,
                            Color32 color, float margin, float degrees) {
    if (halfSize.x <= 0.0f || halfSize.y <= 0.0f) return;
    const float reach = margin + (edge < 0.0f ? -edge : 0.0f);
    // A radius above the smaller half size is cut down to it. With half size (50, 20), radius 30,
    // edge -12 and margin 1, the radius becomes 20, the reach 13 and the quad's half extent (63,
    // 33).
    const Vector4 shape{halfSize.x, halfSize.y, Mathf::Clamp(radius, 0.0f, Mathf::Min(halfSize.x, halfSize.y)), edge};
    const Vector2 extent{halfSize.x + reach, halfSize.y + reach};
    AddShapeQuad(out, centre, shape, -extent, extent, color, degrees);
}

void Graphic::AddShapeQuad(std::vector<UiVertex>& out, Vector2 centre, Vector4 shape, Vector2 localMin,
                           Vector2 localMax, Color32 color, float degrees) {
    const float radians = degrees * Mathf::DEG2RAD;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const auto corner = [&](float x, float y) {
        const Vector2 turned{x * cosine - y * sine, x * sine + y * cosine};
        // The position is turned but the texture coordinates keep the unturned x and y, so
        // interpolation yields each pixel's place in the shape's own frame.
        UiVertex vertex{{centre.x + turned.x, centre.y + turned.y, 0.0f}, color, {x, y}};
        vertex.Shape = shape;
        vertex.Shading = UiShading::Shape;
        return vertex;
    };
    const UiVertex lowerLeft = corner(localMin.x, localMin.y), upperLeft = corner(localMin.x, localMax.y);
    const UiVertex upperRight = corner(localMax.x, localMax.y), lowerRight = corner(localMax.x, localMin.y);
    out.insert(out.end(), {lowerLeft, upperLeft, upperRight, upperRight, lowerRight, lowerLeft});
}

// Content may have written any field.
void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    SetVerticesDirty();
}

}  // namespace Engine
